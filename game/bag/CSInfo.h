// One row of the bag's combine table (two parts) or split table (one part, m_Part2Name empty):
// which items go in, which of them leave the bag, and what comes out (the first is the main result).
#pragma once

#include <string>
#include <vector>

struct CSInfo {
    std::string m_Part1Name;
    bool m_Destroy1 = true;
    std::string m_Part2Name;
    bool m_Destroy2 = true;
    std::vector<std::string> m_CombiName;
};
