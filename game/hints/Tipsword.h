// The hint-word table "Tipsword": {"tipsword": [rows]} in file order. Header only.
#pragma once

#include <vector>

#include "game/hints/Tipword.h"

struct Tipsword {
    std::vector<Tipword> tipsword;
};
