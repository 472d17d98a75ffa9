// Deployment settings of the store: the package name of the one store build that shows no
// free-gold button and no remove-ads caption. No keys or secrets live here.
#pragma once

#include <string_view>

struct ShopSettings {
    static constexpr std::string_view kNoFreeGoldPackageName = "com.keyhole.escape.nofreegold";
    static constexpr int kAdLimit = 20;       // the free-gold buttons refuse above this many videos today
    static constexpr int kAdLimitAiBei = 10;  // the same with purchase type AiBei
};
