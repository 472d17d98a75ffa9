// The purchase type carried by the publisher SDK object. Many rules read it: hint and skip
// prices (Free), advertising off (None), product gold and prices (GoogleAndIos versus others).
#pragma once

#include <string_view>

enum class IAPTYPE : int {
    None = 0,
    Free = 1,
    GoogleAndIos = 2,
    AiBei = 3,
    HuoXingRen = 4,
    Dravo = 5,
    m233 = 6
};

std::string_view IAPTYPEName(IAPTYPE type);  // "Dravo"; "IAPTYPE(9)" outside the enumeration
