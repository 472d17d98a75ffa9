// The record of paid orders already turned into gold, by the channel's order ID, kept in the
// setting "CreditedOrders" (a JSON list, newest last) so an order is credited at most once
// across runs. Lives in "Setting" beside "Gold", so a credit and its record land in one write.
#pragma once

#include <cstddef>
#include <string>

namespace CreditedOrders {
inline constexpr const char* kSettingKey = "CreditedOrders";
inline constexpr std::size_t kKept = 200;  // oldest dropped beyond this; orders arrive in days

bool Contains(const std::string& orderId);
void Record(const std::string& orderId);  // an empty ID records nothing
}  // namespace CreditedOrders
