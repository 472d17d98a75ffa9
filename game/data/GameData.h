// One row of a game table: {"Texts":[...]} in the JSON of GameDatas.
// Plain record; standard library only.
#pragma once

#include <string>
#include <vector>

struct GameData {
    std::vector<std::string> Texts;
    friend bool operator==(const GameData&, const GameData&) = default;
};
