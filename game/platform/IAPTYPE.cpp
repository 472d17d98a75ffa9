// Names of the purchase types for logs; see IAPTYPE.h.
#include "game/platform/IAPTYPE.h"

#include <array>
#include <string>

// Uses the type's number as an index into a name table, which must therefore keep the
// enumeration's order.
std::string_view IAPTYPEName(IAPTYPE type) {
    static constexpr std::array<std::string_view, 7> kNames = {"None",       "Free",  "GoogleAndIos", "AiBei",
                                                               "HuoXingRen", "Dravo", "m233"};
    const int i = static_cast<int>(type);
    if (i >= 0 && i < static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(i)];
    // The returned view owns no text, so this must outlive the call; the next unknown type on the
    // same thread overwrites it.
    static thread_local std::string other;
    other = "IAPTYPE(" + std::to_string(i) + ")";
    return other;
}
