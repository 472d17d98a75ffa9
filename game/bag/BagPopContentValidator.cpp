// The item-popup template check; see BagPopContentValidator.h.
#include "game/bag/BagPopContentValidator.h"

#include <string>

#include "engine/assets/ContentValidators.h"
#include "game/data/ItemType.h"

namespace {

// Hooks a content check in during static initialization; the check walks the item table and
// reports each popup item for which the prefabs bundle has no template. It only adds to the
// caller's list, so errors already in it stay.
const bool kRegistered = engine::ContentValidators::Register("bag-popups", &BagPopContentValidator::Check);

}  // namespace

void BagPopContentValidator::Check(const engine::ContentSet& content,
                                   std::vector<engine::ContentError>& errors) {
    const engine::ContentEntry* table = content.Find("gamedatas", "BagItems");
    const nlohmann::json* items = content.Json("gamedatas", "BagItems");
    if (!table || !items || !items->is_object())
        return;
    auto infos = items->find("Infos");
    if (infos == items->end() || !infos->is_array())
        return;
    // The table keeps the kind as text in its third column, so the enum value becomes decimal text
    // for the comparison.
    const std::string kind = std::to_string(static_cast<int>(ItemType::BagPop));
    for (std::size_t i = 0; i < infos->size(); ++i) {
        const nlohmann::json& row = (*infos)[i];
        auto texts = row.is_object() ? row.find("Texts") : row.end();
        // The size test must precede the reads of entries 0 and 2. Malformed rows and other kinds
        // are passed over without an error.
        if (texts == row.end() || !texts->is_array() || texts->size() < 3 || !(*texts)[0].is_string() ||
            !(*texts)[2].is_string() || (*texts)[2].get<std::string>() != kind)
            continue;
        const std::string name = (*texts)[0].get<std::string>();
        // The index counts all rows from zero, skipped ones included: the third row is reported as
        // Infos[2].
        if (!content.Find("prefabs", name, engine::AssetKind::Template))
            errors.push_back({table->file, "Infos[" + std::to_string(i) + "]",
                              "item popup \"" + name + "\" has no template of that name in prefabs"});
    }
}
