// The hint table "TipConfig": {"tipConfig": [rows]} in file order. Header only.
#pragma once

#include <vector>

#include "game/hints/TipsInfo.h"

struct TipData {
    std::vector<TipsInfo> tipConfig;
};
