// Chapter identifiers; a value is a chapter index of the chapter table (game/data/ChapterTable.h),
// which gives each its template and save-file names. Code names the five shipped chapters by
// value; how many there are is the table's, so a further chapter needs no new value here.
#pragma once

#include <string>
#include <vector>

#include "game/data/ChapterTable.h"

enum class MissionName : int { Mission1 = 0, Mission2 = 1, Mission3 = 2, Mission4 = 3, Mission5 = 4 };

// Every chapter of the table, in index order.
inline std::vector<MissionName> AllMissionNames() {
    std::vector<MissionName> names;
    for (const ChapterRow& row : ChapterTable::Rows()) names.push_back(static_cast<MissionName>(row.Index));
    return names;
}

// The chapter's template name ("Mission1" for Mission1); "" for an index the table lacks.
inline std::string MissionNameText(MissionName name) {
    const ChapterRow* row = ChapterTable::Find(static_cast<int>(name));
    return row ? row->Template : std::string();
}
