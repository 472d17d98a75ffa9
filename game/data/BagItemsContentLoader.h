// At bundle-build time, fills the save store's item table from the content's "BagItems" before the
// templates are checked (validators run in name order: "bagitems" comes before "templates"), so
// template checks can name items missing from the table. Nothing of it runs in the game.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class BagItemsContentLoader {
public:
    static void Load(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
