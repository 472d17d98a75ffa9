// The bag window: slots and scrolling, sorting, selection, the enlarged view, combining and
// splitting, and the saved contents it writes and rebuilds from.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/game_mission/ChapterFixture.h"

namespace {

using Names = std::vector<std::string>;

// These tests drive one bag window through its own calls: items go in with Add, leave through
// DeleteItem, UseItem, a combination or a split, and are clicked through their slots. After each
// step they compare two views of the same contents, the names shown in column order and the saved
// list in GameDataManager::m_BagData. Selection is held in two places, the selected item and the
// first part kept by LastItemSelect, and combining needs both. Scrolling and the pick-up flight
// take game time, so those checks advance frames or seconds first.
class BagWindowTest : public ChapterFixture {
protected:
    // Adds without the icon flight that the pick-up test asks for with true, so the item shows at
    // once. The name also goes to m_BagData, which the tests on the saved list rely on.
    BagItem* Add(const std::string& name) { return m_Bag->GetItemByName(name, false, true); }
    // Null when no slot holds the name, so a test can use the result to prove that an item is
    // gone.
    BagItem* Slot(const std::string& name) {
        BagItem* item = nullptr;
        m_Bag->GetItem(name, item);
        return item;
    }
    float ColumnY() const { return m_Bag->m_VerticalTrans->Rect().AnchoredPosition().y; }
    // Counts active slot objects whether or not they hold an item: after a removal from six items
    // it still gives 6, while ShownNames gives five.
    int VisibleSlots() const {
        int n = 0;
        for (const auto& slot : m_Bag->Items()) n += slot->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(BagWindowTest, SeventhItemScrollsOneStepAndRemovingItScrollsBack) {
    EXPECT_EQ(m_Bag->ItemSpacing(), 110);
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) Add(name);
    // Twice the length of the scroll tween, so a scroll wrongly started by the sixth item would
    // have moved the column by now.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(ColumnY(), 0.f);
    Add("G");
    EXPECT_EQ(m_Bag->Items().size(), 7u);
    // Three frames must fall inside the 0.1 s tween and the seven in total must outlast it, so
    // both counts depend on the fixture's frame step.
    Frames(3);
    EXPECT_GT(ColumnY(), 0.f);
    EXPECT_LT(ColumnY(), 110.f);  // still on its way: a 0.1 s tween
    Frames(4);
    EXPECT_FLOAT_EQ(ColumnY(), 110.f);
    EXPECT_EQ(m_Bag->m_ScroolRect->GetMovementType(), engine::MovementType::Elastic);

    m_Bag->DeleteItem("G");
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(ColumnY(), 0.f);
    EXPECT_EQ(VisibleSlots(), 6);
    EXPECT_FALSE(Slot("G"));
    // A hidden slot is reused only when no visible one is empty.
    m_Bag->DeleteItem("A");
    Add("Hook");
    // Six proves that Hook went into the slot A left empty. Taking the hidden slot of G instead
    // would make seven visible.
    EXPECT_EQ(VisibleSlots(), 6);
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"B", "C", "D", "E", "F", "Hook"}));
}

TEST_F(BagWindowTest, RemovingFromSixLeavesSixSlotsWithTheEmptyOneLast) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) Add(name);
    m_Bag->DeleteItem("B");
    EXPECT_EQ(VisibleSlots(), 6);
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"A", "C", "D", "E", "F"}));
    const engine::SceneObject* column = m_Bag->m_VerticalTrans.Get();
    // The check reads the child order of the column, which is what the player sees, and expects
    // the emptied slot to have moved behind the five filled ones.
    EXPECT_TRUE(column->Child(column->ChildCount() - 1)->GetComponent<BagItem>()->IsEmpty());
    Add("G");  // fills the emptied slot, which sorts back in after the others
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"A", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"A", "C", "D", "E", "F", "G"}));
}

// Names are not unique in the bag. One DeleteItem must take exactly one entry, and the same one,
// from both the shown column and the saved list.
TEST_F(BagWindowTest, DuplicateNamesFillTwoSlotsAndDeleteTakesTheFirst) {
    Add("Knife");
    Add("Rag");
    Add("Knife");
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Knife", "Rag", "Knife"}));
    m_Bag->DeleteItem("Knife");
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Rag", "Knife"}));
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Rag", "Knife"}));
    m_Bag->DeleteItem("Nothing");  // not in the bag: nothing
    EXPECT_EQ(m_Bag->ItemCountNow(), 2);
}

TEST_F(BagWindowTest, RebuildAddsQuietlyWithoutNewSaveEntriesAndSkipsUnknownNames) {
    GameDataManager::SaveGetBagData("Rag");
    GameDataManager::SaveGetBagData("Ghost");
    GameDataManager::SaveGetBagData("Rag");
    // Emptied first, so that the line naming Ghost can only come from the rebuild.
    engine::Log::Clear();
    m_Bag->ResetBagInfo();
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Rag", "Rag"}));
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Rag", "Ghost", "Rag"}));  // the saved list is untouched
    EXPECT_TRUE(engine::Log::Contains("Ghost"));
    EXPECT_TRUE(Slot("Rag")->m_Icon->Enabled());  // no flying icon: shown at once
    // A second rebuild replaces the contents: adding on top of the first would give 4 instead of
    // 2.
    m_Bag->ResetBagInfo();
    EXPECT_EQ(m_Bag->ItemCountNow(), 2);
}

TEST_F(BagWindowTest, PickUpFliesTheIconAndShowsItOnArrival) {
    m_Bag->m_PointerPosition = {-300.f, 100.f};
    BagItem* slot = m_Bag->GetItemByName("Knife", true, true);
    // The slot is already assigned while the icon is still under way; only the picture waits for
    // the arrival.
    EXPECT_FALSE(slot->m_Icon->Enabled());
    Frames(1);
    Seconds(0.45f);
    EXPECT_TRUE(slot->m_Icon->Enabled());
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Knife"}));
}

TEST_F(BagWindowTest, SecondClickOnTheSelectedItemDeselectsAndClosesItsView) {
    Add("Knife");
    Add("Note");
    Slot("Knife")->Btn_ItemClick();
    EXPECT_TRUE(m_Bag->IsSelect("Knife"));
    EXPECT_FALSE(m_Bag->IsSelect(""));
    Slot("Knife")->Btn_ItemClick();
    EXPECT_FALSE(m_Bag->SelectedItem());

    Slot("Note")->Btn_ItemClick();  // a Tip opens the enlarged view
    EXPECT_TRUE(m_Bag->IsBigOpen());
    EXPECT_TRUE(m_Bag->IsSelect("Note"));
    Slot("Note")->Btn_ItemClick();
    EXPECT_FALSE(m_Bag->IsBigOpen());
    EXPECT_FALSE(m_Bag->SelectedItem());
    EXPECT_FALSE(Slot("Note")->m_Select->Enabled());
}

// The first click sets both the selection and the first part; the partner's click moves only the
// selection. Btn_BigIconClick then combines the two and clears the first part.
TEST_F(BagWindowTest, CombiningPartnersRemovesBothAddsResultsAndSelectsTheFirst) {
    m_Bag->m_CombiInfos.push_back({"Stick", true, "Rope", true, {"Hook", "Twig"}});
    Add("Stick");
    Add("Rope");
    Add("Stone");
    Slot("Stick")->Btn_ItemClick();
    EXPECT_EQ(m_Bag->LastItemSelect(), Slot("Stick"));
    Slot("Rope")->Btn_ItemClick();  // the partner: the view keeps showing the first part
    EXPECT_EQ(m_Bag->LastItemSelect(), Slot("Stick"));
    EXPECT_TRUE(m_Bag->IsSelect("Rope"));
    m_Bag->Btn_BigIconClick();
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Stone", "Hook", "Twig"}));
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Stone", "Hook", "Twig"}));
    EXPECT_TRUE(GameDataManager::GetOpreationData("GetHook"));
    // Only the first result gets its "Get" flag, although both results enter the bag.
    EXPECT_FALSE(GameDataManager::GetOpreationData("GetTwig"));
    EXPECT_TRUE(m_Bag->IsSelect("Hook"));
    EXPECT_FALSE(m_Bag->IsBigOpen());
    EXPECT_FALSE(m_Bag->LastItemSelect());
}

TEST_F(BagWindowTest, CombiWithANonPartnerBecomesTheNewFirstPart) {
    m_Bag->m_CombiInfos.push_back({"Stick", true, "Rope", true, {"Hook"}});
    Add("Stick");
    Add("Stone");
    Slot("Stick")->Btn_ItemClick();
    Slot("Stone")->Btn_ItemClick();
    EXPECT_EQ(m_Bag->LastItemSelect(), Slot("Stone"));
    engine::Log::Clear();
    m_Bag->Btn_BigIconClick();  // no row for Stone with itself
    // The logged text says that no combining or splitting entry exists for Stone; the bag must
    // stay as it was.
    EXPECT_TRUE(engine::Log::Contains("不存在组合／拆解道具：Stone"));
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Stick", "Stone"}));
}

TEST_F(BagWindowTest, SplittingRemovesTheItemAndAddsItsParts) {
    m_Bag->m_SplitInfos.push_back({"Bundle", false, "", true, {"Twig", "Leaf", "Ghost"}});
    Add("Knife");
    Add("Bundle");
    Slot("Bundle")->Btn_ItemClick();
    EXPECT_TRUE(m_Bag->IsBigOpen());
    m_Bag->Btn_BigIconClick();
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Knife", "Twig", "Leaf"}));  // unknown result skipped
    EXPECT_TRUE(GameDataManager::GetOpreationData("GetTwig"));
    EXPECT_TRUE(m_Bag->IsSelect("Twig"));
}

// One click makes Stone both the first part and the selection, so the row matches without a second
// click. Two stones minus one plus Hook leaves 2 items.
TEST_F(BagWindowTest, ARowNamingOneItemTwiceUsesUpThatItemOnce) {
    m_Bag->m_CombiInfos.push_back({"Stone", true, "Stone", true, {"Hook"}});
    Add("Stone");
    Add("Stone");
    Slot("Stone")->Btn_ItemClick();
    m_Bag->Btn_BigIconClick();
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Stone", "Hook"}));
    EXPECT_EQ(m_Bag->ItemCountNow(), 2);
}

// UseItem acts on the current selection, so the click has to come first. Taking the middle item
// must leave no gap between Knife and Hook.
TEST_F(BagWindowTest, UseItemRemovesTheSelectedItemAndSortsTheColumn) {
    Add("Knife");
    Add("Rag");
    Add("Hook");
    Slot("Rag")->Btn_ItemClick();
    m_Bag->UseItem(true);
    EXPECT_FALSE(m_Bag->SelectedItem());
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Knife", "Hook"}));
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Knife", "Hook"}));
    m_Bag->UseItem(true);  // nothing selected: nothing happens
    EXPECT_EQ(m_Bag->ItemCountNow(), 2);
}

}  // namespace
