// The publish/subscribe bus: subscribers hear a notification in the order they subscribed.
// A plain process-wide object; main thread only. A subscriber that throws ends the delivery
// (logged); subscribing or unsubscribing during a delivery is tolerated but not advised.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "game/core/NotCenterStruct.h"
#include "game/core/NotificationName.h"

class NotificationCenter {
public:
    static NotificationCenter& Instance();

    // ---- subscribing ----
    // Appends; no duplicate check, so the same pair twice is delivered twice.
    void addObserver(NotificationAction action, const void* regTaget, NotificationName enumName);
    void RemoveObserver(const void* regTaget);  // every entry of that target, from every list

    // ---- publishing ----
    void DoNotificationCenter(NotificationName enumName, const std::any& args = {});

    // ---- inspection and tests ----
    std::size_t ObserverCount(NotificationName enumName) const;
    void Clear();

    std::map<std::string, std::vector<NotCenterStruct>> notifyDic;

private:
    NotificationCenter() = default;
};
