// Build-time check that every item of kind BagPop in the "BagItems" table has a template of its
// own name in the prefabs bundle; selecting such an item would otherwise open nothing.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class BagPopContentValidator {
public:
    // Appends one error per item popup without a template; content without "BagItems" is not checked.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
