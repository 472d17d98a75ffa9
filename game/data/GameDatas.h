// The JSON shape of every row table in the "gamedatas" bundle: {"Infos":[{"Texts":[...]},...]}.
// Parsing reports damage instead of throwing; keys are case-sensitive, other keys are ignored,
// a missing "Infos" or "Texts" reads as empty. A leading byte-order mark is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"

struct GameDatas {
    std::vector<GameData> Infos;

    // None with *error set when the text is not JSON of this shape.
    static std::optional<GameDatas> Parse(std::string_view text, std::string* error = nullptr);
    std::string ToJson() const;  // compact
    friend bool operator==(const GameDatas&, const GameDatas&) = default;
};
