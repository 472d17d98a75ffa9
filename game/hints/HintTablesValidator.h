// Build-time checks of the hint and skip tables, run by the bundler as "hints": exact keys and
// types, unique IDs, prices of 0 or more, a chapter number 1 to 5 before the first "_" of each
// hint ID, every hint picture in the textures bundle, a caption row in all three caption
// languages for every hint (and no caption for an unknown hint), caption glyphs in the shipped
// fonts, and a skip row for every SkipID a template uses.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class HintTablesValidator {
public:
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
