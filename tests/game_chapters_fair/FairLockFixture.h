// The fairground's locks on a chapter screen: the lock fixture with the chapter's coin and stone in
// the item table, and helpers that put an item into the bag and select it.
#pragma once

#include <string>

#include "game/bag/BagItem.h"
#include "tests/game_locks/LockFixture.h"

inline const char* kFairItems = R"({"Infos":[
{"Texts":["M4Coin","M4Coin","0",""]},
{"Texts":["M4Stone","M4Stone","0",""]},
{"Texts":["M4Screw","M4Screw","0",""]}
]})";

class FairLockFixture : public LockFixture {
protected:
    void SetUp() override {
        LockFixture::SetUp();
        GameDataManager::TableReader = [](const std::string& table) -> std::optional<std::string> {
            if (table == "BagItems")
                return std::string(kFairItems);
            return std::nullopt;
        };
        GameDataManager::InitBagItemDic();
    }
    void Select(const std::string& item) {
        BagItem* slot = m_Bag->GetItemByName(item, false, true);
        ASSERT_TRUE(slot) << item;
        m_Bag->SelectItem(slot);
        ASSERT_TRUE(m_Bag->IsSelect(item));
    }
};
