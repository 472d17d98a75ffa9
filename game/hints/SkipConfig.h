// The skip table "SkipConfig": {"skipConfig": [rows]}; prices by skip ID.
#pragma once

#include <string>
#include <vector>

#include "game/hints/SkipInfo.h"

struct SkipConfig {
    std::vector<SkipInfo> skipConfig;

    // The first row with exactly this ID: UseGold_Free with the purchase type Free, else UseGold;
    // -1 when no row matches.
    int GetGold(const std::string& ID) const;
};
