// The chapter screen of ChapterFixture with the farm's items in the item table, so plates and
// the key can go in and out of the bag. Header only.
#pragma once

#include <string>

#include "game/bag/BagItem.h"
#include "tests/game_mission/ChapterFixture.h"

// Swaps in a table reader that serves this string as BagItems and has no other table, then builds
// the item dictionary and loads chapter 1's mission data. Tests put items in the bag with Give,
// pick one with Select, and read the stored result through Count and Saved.
inline const char* kFarmItems = R"({"Infos":[
{"Texts":["M2Plate0","M2Plate0","0",""]},{"Texts":["M2Plate1","M2Plate1","0",""]},
{"Texts":["M2Plate2","M2Plate2","0",""]},{"Texts":["M2Plate3","M2Plate3","0",""]},
{"Texts":["M2Plate7","M2Plate7","0",""]},{"Texts":["M2PlateX","M2PlateX","0",""]},
{"Texts":["M2Key","M2Key","0",""]},{"Texts":["M2Knife","M2Knife","0",""]}
]})";

class FarmFixture : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        // Installed after the base set-up and before InitBagItemDic, so the dictionary is built
        // with this reader in place.
        GameDataManager::TableReader = [](const std::string& table) -> std::optional<std::string> {
            if (table == "BagItems")
                return std::string(kFarmItems);
            return std::nullopt;
        };
        GameDataManager::InitBagItemDic();
        GameDataManager::GetMissionDatas(1);
    }
    void Give(const std::string& name) { m_Bag->GetItemByName(name, false, true); }
    void Select(const std::string& name) {
        BagItem* item = nullptr;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(m_Bag->GetItem(name, item)) << name;
        m_Bag->SelectItem(item);
        ASSERT_TRUE(m_Bag->IsSelect(name));
    }
    // Counts equal entries, so an item stored twice gives 2.
    static int Count(const std::string& item) {
        return static_cast<int>(
            std::count(GameDataManager::m_BagData.begin(), GameDataManager::m_BagData.end(), item));
    }
    // Keeps a key that was never saved ("<absent>") apart from one saved as an empty string.
    static std::string Saved(const std::string& key) {
        const std::string* value = GameDataManager::m_MissionDic.Find(key);
        return value ? *value : "<absent>";
    }
};
