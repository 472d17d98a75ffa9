// One subscription of the event bus: who subscribed (an identity for removal only) and the
// callback, which takes the notification's argument (empty for the gold refresh).
// The target is never dereferenced, so it may be any object's address.
#pragma once

#include <any>
#include <functional>

using NotificationAction = std::function<void(const std::any& args)>;

struct NotCenterStruct {
    const void* regTaget = nullptr;
    NotificationAction action;
    unsigned long long serial = 0;  // unique per subscription; tells entries apart during a delivery
};
