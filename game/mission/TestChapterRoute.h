// The developers' way into a test chapter (--test-chapter NAME): once start-up is done, the
// template NAME (its root a MissionBase) opens like a chapter, with the bag, on the save files
// NAME and NAME + "Bag". Test chapters are not in the player's chapter list; the five chapters
// are refused here (they have --mission).
#pragma once

#include <string>

class MissionManager;

class TestChapterRoute {
public:
    static void Start(MissionManager& missions, const std::string& name);  // waits for start-up
    static bool Open(const std::string& name);                             // false (logged) if it cannot
};
