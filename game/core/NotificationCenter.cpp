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
    notifyDic[std::string(NotificationNameText(enumName))].push_back({regTaget, std::move(action)});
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
    // Walk the live list by index: a subscriber that leaves during delivery must not leave a
    // dangling iterator behind, and one that left is not called afterwards.
    std::vector<NotCenterStruct>& list = found->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
        NotificationAction action = list[i].action;  // a copy survives the entry's removal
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
