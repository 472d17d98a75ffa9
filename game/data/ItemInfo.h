// An inventory item as the bag shows it: name, kind, small sprite and optional enlarged sprite.
// Built by GameDataManager::GetItemInfo from the "BagItems" table; owned by the caller.
// Sprites are the engine's (a class engine::Sprite); they stay empty when no sprite loader is set.
#pragma once

#include <memory>
#include <string>

#include "game/data/ItemType.h"

namespace engine {
class Sprite;
}

using SpriteHandle = std::shared_ptr<engine::Sprite>;

class ItemInfo {
public:
    ItemInfo(std::string name, ItemType type);
    ItemInfo(std::string name, SpriteHandle sprite, ItemType type, SpriteHandle bigSprite);

    std::string m_ItemName;
    ItemType m_ItemType = ItemType::Normal;
    SpriteHandle m_Sprite;
    SpriteHandle m_BigSprite;  // empty for none
    // The table's sprite names, kept so a headless run or a log can say which pictures were meant.
    std::string m_SpriteName;
    std::string m_BigSpriteName;
};
