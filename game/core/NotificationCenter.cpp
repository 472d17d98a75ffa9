// The event bus; see NotificationCenter.h.
#include "game/core/NotificationCenter.h"

#include <exception>

#include "engine/platform/Log.h"

NotificationCenter& NotificationCenter::Instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(NotificationAction action, const void* regTaget,
                                     NotificationName enumName) {
    static unsigned long long nextSerial = 0;
    notifyDic[std::string(NotificationNameText(enumName))].push_back(
        {regTaget, std::move(action), ++nextSerial});
}

void NotificationCenter::RemoveObserver(const void* regTaget) {
    for (auto& [name, list] : notifyDic) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].regTaget == regTaget)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void NotificationCenter::DoNotificationCenter(NotificationName enumName, const std::any& args) {
    auto found = notifyDic.find(std::string(NotificationNameText(enumName)));
    if (found == notifyDic.end())
        return;
    // Everyone subscribed when the delivery starts hears it, even when an earlier subscriber
    // leaves during its call; one removed before its turn is not called. The list is looked up
    // again each turn because a callback may change the map.
    std::vector<unsigned long long> serials;
    for (const NotCenterStruct& entry : found->second) serials.push_back(entry.serial);
    const std::string key(NotificationNameText(enumName));
    for (unsigned long long serial : serials) {
        auto live = notifyDic.find(key);
        if (live == notifyDic.end())
            return;
        NotificationAction action;
        for (const NotCenterStruct& entry : live->second) {
            if (entry.serial == serial) {
                action = entry.action;  // a copy survives the entry's removal
                break;
            }
        }
        if (!action)
            continue;
        try {
            action(args);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(NotificationNameText(enumName)) +
                               " subscriber failed: " + e.what());
            return;
        } catch (...) {
            engine::Log::Error(std::string(NotificationNameText(enumName)) + " subscriber failed");
            return;
        }
    }
}

std::size_t NotificationCenter::ObserverCount(NotificationName enumName) const {
    auto found = notifyDic.find(std::string(NotificationNameText(enumName)));
    return found == notifyDic.end() ? 0 : found->second.size();
}

void NotificationCenter::Clear() {
    notifyDic.clear();
}
