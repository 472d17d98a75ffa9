// See BagItemsContentLoader.h.
#include "game/data/BagItemsContentLoader.h"

#include <optional>
#include <string>

#include "engine/assets/ContentValidators.h"
#include "game/data/GameDataManager.h"

void BagItemsContentLoader::Load(const engine::ContentSet& content, std::vector<engine::ContentError>&) {
    const engine::ContentEntry* items = content.Find("gamedatas", "BagItems");
    if (!items)
        return;  // the text checks report a missing table
    const std::string text(items->bytes.begin(), items->bytes.end());
    // TableReader is a shared static hook, so the one already set is moved out here and put back
    // after the table is built.
    auto reader = std::move(GameDataManager::TableReader);
    GameDataManager::TableReader = [&text](const std::string& table) -> std::optional<std::string> {
        // Captures text by reference, which holds because this reader is replaced before Load
        // returns. Other table names read as missing.
        if (table == "BagItems")
            return text;
        return std::nullopt;
    };
    GameDataManager::InitBagItemDic();
    GameDataManager::TableReader = std::move(reader);
}

namespace {
const bool kRegistered = engine::ContentValidators::Register("bagitems", &BagItemsContentLoader::Load);
}  // namespace
