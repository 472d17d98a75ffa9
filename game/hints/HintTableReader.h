// Reads the three hint and skip tables ("TipConfig", "Tipsword", "SkipConfig") from their JSON
// text. One strict reading serves the running game and the bundle build: each row is an object
// with exactly the table's keys, strings as strings and prices as integers. Each problem is
// reported as (field path, message); any problem means the table is unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/hints/SkipConfig.h"
#include "game/hints/TipData.h"
#include "game/hints/Tipsword.h"

class HintTableReader {
public:
    using Problems = std::vector<std::pair<std::string, std::string>>;  // field, message

    static std::optional<TipData> ReadTipData(std::string_view text, Problems& problems);
    static std::optional<Tipsword> ReadTipsword(std::string_view text, Problems& problems);
    static std::optional<SkipConfig> ReadSkipConfig(std::string_view text, Problems& problems);

    static std::string Describe(const Problems& problems);  // "field: message; ..."
};
