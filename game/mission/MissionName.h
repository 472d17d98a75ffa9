// Chapter identifiers; a value's name is also the chapter's template name and save-file name.
// Header only; the numbers are the chapter indexes that GameManager and the save store use.
#pragma once

#include <array>
#include <string>

enum class MissionName : int { Mission1 = 0, Mission2 = 1, Mission3 = 2, Mission4 = 3, Mission5 = 4 };

inline constexpr std::array<MissionName, 5> kAllMissionNames = {MissionName::Mission1, MissionName::Mission2,
                                                                MissionName::Mission3, MissionName::Mission4,
                                                                MissionName::Mission5};

// "Mission1" for Mission1; "" for a number outside the enumeration.
inline std::string MissionNameText(MissionName name) {
    const int index = static_cast<int>(name);
    if (index < 0 || index >= static_cast<int>(kAllMissionNames.size()))
        return {};
    return "Mission" + std::to_string(index + 1);
}
