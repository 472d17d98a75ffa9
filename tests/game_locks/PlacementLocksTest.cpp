// The slot lock (and, with the drag parts, the jigsaw and the joystick): what the bag gives and
// takes, the saved keys and what a new chapter object finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bag/BagItem.h"
#include "game/locks/LockSetItemBase.h"
#include "tests/game_locks/LockFixture.h"

namespace {

// A row of two slots in which item i belongs in slot i: Knife in 0, Rag in 1. `canGet` decides
// whether a filled slot gives its item back. `name` goes into the flag and the saved keys, such as
// "OpenLock2Set0" for "Lock2".
std::string Slots(bool canGet, const std::string& name = "Lock") {
    return LockJson(
        "LockSetItemBase",
        std::string(R"("m_ItemNames": ["Knife", "Rag"], "m_ItemSprites": [null, null], "m_CanGet": )") +
            (canGet ? "true" : "false"),
        2, "", name);
}

class PlacementLocksTest : public LockFixture {
protected:
    // Leaves the item selected whatever the state before: it is given first if the bag lacks it,
    // and clicked just when it is not selected yet.
    void Select(const std::string& name) {
        BagItem* item = nullptr;
        if (!m_Bag->GetItem(name, item))
            item = m_Bag->GetItemByName(name, false, true);
        ASSERT_TRUE(item);
        if (!m_Bag->IsSelect(name))
            item->Btn_ItemClick();
        ASSERT_TRUE(m_Bag->IsSelect(name));
    }
    // Null means that the key was never saved, which is not the same as a slot that was emptied:
    // that one is saved as an empty string.
    static const std::string* Saved(const std::string& key) {
        return GameDataManager::m_MissionDic.Find(key);
    }
};

// With m_CanGet off, a slot checks the item before taking it. The rag is refused by slot 0 without
// being deselected or saved, and accepted by slot 1, which then stops taking clicks. A second lock
// built from the same save starts with slot 1 filled and needs just the knife.
TEST_F(PlacementLocksTest, FixedSlotsTakeOnlyTheirOwnItemAndKeepIt) {
    auto* lock = Make<LockSetItemBase>(Slots(false));
    ASSERT_TRUE(lock);
    Select("Rag");
    Press(*lock, 0);  // the rag belongs in slot 1
    EXPECT_TRUE(m_Bag->IsSelect("Rag"));
    EXPECT_FALSE(Saved("OpenLockSet0"));
    Press(*lock, 1);
    EXPECT_FALSE(m_Bag->HasItem("Rag"));
    // The two keys differ only in letter case. "Set1" holds the index of the item in the slot,
    // here 1 for Rag; "SET1" holds a mark that stays when the item is taken back, as the next test
    // shows.
    EXPECT_EQ(*Saved("OpenLockSet1"), "1");
    EXPECT_EQ(*Saved("OpenLockSET1"), "1");
    EXPECT_FALSE(Get<engine::Image>(*lock, "T1")->GetRaycastTarget());
    EXPECT_FALSE(lock->IsLockOpend());

    // a new chapter object: slot 1 filled and still unclickable
    auto* again = Make<LockSetItemBase>(Slots(false));
    // -1 stands for an empty slot; other values are indexes into m_ItemNames.
    EXPECT_EQ(again->MyKey(), (std::vector<int>{-1, 1}));
    EXPECT_FLOAT_EQ(Get<engine::Image>(*again, "T1")->GetColor().a, 1.f);
    EXPECT_FALSE(Get<engine::Image>(*again, "T1")->GetRaycastTarget());
    Select("Knife");
    Press(*again, 0);
    EXPECT_TRUE(again->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
}

// With m_CanGet on, a slot takes either item, and the order is judged when the row is full. {1, 0}
// is full but swapped, so the lock stays shut; both items are taken back and put in as {0, 1},
// which opens it.
TEST_F(PlacementLocksTest, FreeSlotsOpenOnlyWithEachItemInItsOwnSlotAndGiveItemsBack) {
    auto* lock = Make<LockSetItemBase>(Slots(true));
    Select("Rag");
    Press(*lock, 0);
    Select("Knife");
    Press(*lock, 1);  // swapped: both filled, still shut
    EXPECT_EQ(lock->MyKey(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(lock->IsLockOpend());
    EXPECT_FALSE(m_Bag->HasItem("Knife"));
    Press(*lock, 0);  // take the rag back
    // The item's way back takes some time, so frames are run before the bag is asked for it.
    Frames(70);
    EXPECT_TRUE(m_Bag->HasItem("Rag"));
    EXPECT_EQ(*Saved("OpenLockSet0"), "");
    EXPECT_EQ(*Saved("OpenLockSET0"), "1");
    EXPECT_FLOAT_EQ(Get<engine::Image>(*lock, "T0")->GetColor().a, 0.f);
    EXPECT_FALSE(lock->IsLockOpend());  // taking back never opens
    Press(*lock, 1);
    Frames(70);
    Select("Knife");
    Press(*lock, 0);
    Select("Rag");
    Press(*lock, 1);
    EXPECT_TRUE(lock->IsLockOpend());
    Press(*lock, 0);  // open: the slot gives nothing back
    EXPECT_FALSE(m_Bag->HasItem("Knife"));
}

// "5" is past the two item names and "x" is no number; both slots start empty and are reported.
// The second half saves the right row, 0 and 1, without its flag: the lock has to open while it is
// initialised and save the missing flag itself.
TEST_F(PlacementLocksTest, BadSavedSlotsStartEmptyAndAFullRowWithoutTheFlagOpens) {
    GameDataManager::SaveMissionData("OpenLockSet0", "5");
    GameDataManager::SaveMissionData("OpenLockSet1", "x");
    auto* lock = Make<LockSetItemBase>(Slots(true));
    EXPECT_EQ(lock->MyKey(), (std::vector<int>{-1, -1}));
    EXPECT_TRUE(engine::Log::Contains("names no item of m_ItemNames"));

    GameDataManager::SaveMissionData("OpenLock2Set0", "0");
    GameDataManager::SaveMissionData("OpenLock2Set1", "1");
    auto* solved = Make<LockSetItemBase>(Slots(false, "Lock2"));
    EXPECT_TRUE(solved->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock2"));
}

// Make is told not to call Init, so the reports have to come from building the template: one for a
// name that the item table does not know, one for a row with fewer names than triggers.
TEST_F(PlacementLocksTest, SlotItemsMissingFromTheItemTableAreReported) {
    engine::Log::Clear();
    Make<LockSetItemBase>(LockJson("LockSetItemBase", R"("m_ItemNames": ["Knife", "Ghost"])", 2), false);
    EXPECT_TRUE(engine::Log::Contains("m_ItemNames[1] \"Ghost\" is not in the item table"));
    engine::Log::Clear();
    Make<LockSetItemBase>(LockJson("LockSetItemBase", R"("m_ItemNames": ["Knife"])", 2), false);
    EXPECT_TRUE(engine::Log::Contains("m_ItemNames has 1 entries but m_Triggers has 2"));
}

}  // namespace
