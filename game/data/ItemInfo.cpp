// Inventory item record; see ItemInfo.h.
#include "game/data/ItemInfo.h"

#include <utility>

// Both constructors move their arguments into the members and leave the sprite names empty; this
// one leaves both sprites empty too.
ItemInfo::ItemInfo(std::string name, ItemType type) : m_ItemName(std::move(name)), m_ItemType(type) {}

ItemInfo::ItemInfo(std::string name, SpriteHandle sprite, ItemType type, SpriteHandle bigSprite)
    : m_ItemName(std::move(name)),
      m_ItemType(type),
      m_Sprite(std::move(sprite)),
      m_BigSprite(std::move(bigSprite)) {}
