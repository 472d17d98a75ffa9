// Build-time check of the chapter table ("Chapters" in gamedatas): each row's template is in
// prefabs with the row's class on its root, the class is a registered chapter class, its files,
// hint prefix and template are its own, its name text is in LanguageText, its music is a clip,
// its milestones name objects of its template and its next chapter is a row. Errors name the
// table's file and the row's field ("chapters[2].Template").
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class ChapterTableValidator {
public:
    // Content without the table is checked only for its absence when it ships a chapter template.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
