// The one place a paid product turns into gold: the guards on its amount, the one-time product
// flags and the reward dialog. Used by the store's answer and by start-up's extra-purchase path.
#pragma once

#include "game/core/IAPResult.h"

namespace engine {
class Component;
}

namespace PurchaseCredit {
// Credits a successful purchase. Below 0 is an error and 0 the remove-ads notice (nothing
// credited); the gift and the promotion are recorded and their store item hidden. Returns true
// when gold was given.
bool Apply(const IAPResult& result, engine::Component* storeItem);
}  // namespace PurchaseCredit
