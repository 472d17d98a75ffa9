// One row of the hint table "TipConfig": which chapter a hint belongs to (the number before the
// first "_" of its ID), its picture, its two prices and the operations that make it solved.
#pragma once

#include <string>

struct TipsInfo {
    std::string ID;
    std::string PicName;
    int UseGold = 0;
    int UseGold_Free = 0;
    std::string Condition;  // comma-separated operation names
    std::string InScene;    // carried, not used
    std::string Des;        // carried, not used

    int Gold() const;          // UseGold_Free with the purchase type Free, else UseGold
    int GetMissionId() const;  // 1-based chapter; 0 when the ID does not start with a number

    static int MissionIdOf(const std::string& id);  // the same rule for any hint ID
};
