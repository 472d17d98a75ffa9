// Deployment settings of the in-chapter HUD. Header only.
#pragma once

#include <string_view>

struct HudSettings {
    // The one store build that offers no free gold for videos (compared with the package name).
    static constexpr std::string_view kNoFreeGoldPackageName = "com.keyhole.noads";
    // The store channel that shows the HUD's extra object m_OppoGo.
    static constexpr std::string_view kOppoChannel = "OPPO";
    static constexpr int kAdLimit = 20;       // rewarded videos a day
    static constexpr int kAdLimitAiBei = 10;  // ... with the purchase type AiBei
};
