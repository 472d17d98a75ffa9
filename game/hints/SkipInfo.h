// One row of the skip table "SkipConfig": a skip's ID and its two prices. Header only.
#pragma once

#include <string>

struct SkipInfo {
    std::string ID;
    int UseGold = 0;
    int UseGold_Free = 0;
    std::string Des;  // carried, not used
};
