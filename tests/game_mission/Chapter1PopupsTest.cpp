// Chapter 1's own popups and chapter object on a test chapter screen: the box's slots and code,
// the knife's two uses, the old second-knife entry, and a chapter without a template.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chapters/M1Box.h"
#include "game/chapters/M1Turnip.h"
#include "game/chapters/Mission1.h"
#include "game/chapters/Pop1InserctWall.h"
#include "game/chapters/Pop1MouseHole.h"
#include "game/data/FileManager.h"
#include "game/ui/UIRoot.h"
#include "tests/game_mission/ChapterFixture.h"

namespace {

// Each item a test below passes to Give has a row here. M1Knife2 carries the same second text as
// M1Knife, and only M1Box and M1Turnip have "1" as their third.
const char* kChapter1Items = R"({"Infos":[
{"Texts":["M1Knife","M1Knife","0",""]},{"Texts":["M1Knife2","M1Knife","0",""]},
{"Texts":["M1TurnipSlice","M1TurnipSlice","0",""]},{"Texts":["M1StoneBlue","M1StoneBlue","0",""]},
{"Texts":["M1StoneGreen","M1StoneGreen","0",""]},{"Texts":["M1StoneRed","M1StoneRed","0",""]},
{"Texts":["M1MouseTrap","M1MouseTrap","0",""]},{"Texts":["M1Key","M1Key","0",""]},
{"Texts":["M1Rag","M1Rag","0",""]},{"Texts":["M1Box","M1Box","1",""]},{"Texts":["M1Turnip","M1Turnip","1",""]}
]})";

// Puts a small bag table under the chapter fixture and adds helpers for handing over items,
// selecting them and building a box by hand. Tests call the popups' methods directly, then compare
// the saved operations, the bag and the graphics.
class Chapter1Test : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        // The reader has to be in place before InitBagItemDic, so that the item dictionary is
        // built from the rows above. Any table other than BagItems yields nullopt.
        GameDataManager::TableReader = [](const std::string& table) -> std::optional<std::string> {
            if (table == "BagItems")
                return std::string(kChapter1Items);
            return std::nullopt;
        };
        GameDataManager::InitBagItemDic();
    }

    // The item lands in the stored bag data as well as in the bag itself, which is why tests can
    // compare m_BagData after a Give.
    BagItem* Give(const std::string& name) { return m_Bag->GetItemByName(name, false, true); }
    // An item that is already selected is left alone, so repeating a Select is harmless. The item
    // must have been given first: a failed ASSERT leaves only this helper, and the calling test
    // runs on.
    void Select(const std::string& name) {
        BagItem* item = nullptr;
        ASSERT_TRUE(m_Bag->GetItem(name, item)) << name;
        if (!m_Bag->IsSelect(name))
            m_Bag->SelectItem(item);
    }

    // The box as its template makes it: three slots with buttons, three digits, two halves, stones.
    M1Box* MakeBox() {
        engine::SceneObject* root = m_Scene->CreateRoot("M1Box");
        engine::SceneObject* closed = root->CreateChild("BoxClosed");
        engine::SceneObject* open = root->CreateChild("BoxOpen");
        // The open half starts hidden; a box that was saved as opened must switch the halves
        // itself during Init.
        open->SetActive(false);
        auto* box = root->AddComponent<M1Box>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* slot = closed->CreateChild("Slot" + std::to_string(i));
            auto* image = slot->AddComponent<engine::Image>();
            // Slots, digits and stones all start at alpha 0, so an alpha of 1 later on proves that
            // the box showed them.
            image->SetColor({1.f, 1.f, 1.f, 0.f});
            // Starting without a transition lets a test see the moment the slot turns into a code
            // button, when this becomes ColorTint.
            slot->AddComponent<engine::Button>()->m_Transition = engine::ButtonTransition::None;
            box->m_Triggers.emplace_back(image);
            auto* digit = closed->CreateChild("Digit" + std::to_string(i))->AddComponent<engine::Text>();
            digit->SetColor({0.f, 0.f, 0.f, 0.f});
            box->m_Texts.emplace_back(digit);
            auto* stone = open->CreateChild("Stone" + std::to_string(i))->AddComponent<engine::Image>();
            stone->SetColor({1.f, 1.f, 1.f, 0.f});
            box->m_StoneImages.emplace_back(stone);
        }
        box->m_CloseGo = closed;
        box->m_OpenGo = open;
        // Init comes last because it restores the saved state into the slots, digits, halves and
        // stones wired up above; saved operations must therefore be written before MakeBox is
        // called.
        box->Init({"M1Box"});
        return box;
    }
    static float Alpha(const engine::Graphic* g) { return g->GetColor().a; }
};

TEST_F(Chapter1Test, OneSliceFillsAllThreeSlotsAndIsUsedOnlyWithTheThird) {
    M1Box* box = MakeBox();
    Give("M1Knife");
    Give("M1TurnipSlice");
    // Nothing or the wrong item selected: the hollows message, nothing recorded.
    box->Btn_TriggerClick(0);
    Select("M1Knife");
    box->Btn_TriggerClick(0);
    EXPECT_FALSE(GameDataManager::GetOpreationData("SetM1TurnipSlice0"));
    EXPECT_TRUE(m_Bag->HasItem("M1Knife"));

    Select("M1TurnipSlice");
    // Slot 1 is filled before slot 0, so the slice has to be used up by the number of filled slots
    // and not by their order.
    box->Btn_TriggerClick(1);
    box->Btn_TriggerClick(0);
    EXPECT_TRUE(m_Bag->HasItem("M1TurnipSlice"));
    EXPECT_TRUE(m_Bag->IsSelect("M1TurnipSlice"));
    // A filled slot is no code button yet: the dials stay and the slice stays selected.
    box->Btn_TriggerClick(0);
    // Had the click counted as a code press, button 0 would have turned dials 0 and 1 and the text
    // would read "110".
    EXPECT_EQ(box->DialText(), "000");
    EXPECT_TRUE(m_Bag->IsSelect("M1TurnipSlice"));
    // Long enough for a fade to finish, so an alpha still at 0 means the digits were not being
    // shown with only two slots filled.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Alpha(box->m_Texts[0].Get()), 0.f);

    box->Btn_TriggerClick(2);
    EXPECT_FALSE(m_Bag->HasItem("M1TurnipSlice"));
    EXPECT_TRUE(m_Bag->HasItem("M1Knife"));
    // The saved list has to lose the slice too, or a restart would bring it back.
    EXPECT_EQ(GameDataManager::m_BagData, (std::vector<std::string>{"M1Knife"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(GameDataManager::GetOpreationData("SetM1TurnipSlice" + std::to_string(i))) << i;
    // The third slice brings up the digits with a fade and turns the slots into code buttons, so
    // both are checked after the wait.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Alpha(box->m_Texts[2].Get()), 1.f);
    EXPECT_EQ(box->m_Triggers[2]->Owner().GetComponent<engine::Button>()->m_Transition,
              engine::ButtonTransition::ColorTint);
}

TEST_F(Chapter1Test, TheCodeOpensOnThreeOneTwoOnly) {
    // With all three slices recorded beforehand, each new box starts with its slots as code
    // buttons.
    for (int i = 0; i < 3; ++i) GameDataManager::SaveOperationData("SetM1TurnipSlice" + std::to_string(i));
    struct Case {
        std::vector<int> presses;
        const char* dials;
        bool opens;
    };
    // Digits run from 0 to 3. The first case goes 110, 220, 330, then button 2 gives 301 (dial 1
    // wraps) and 312. Button 1 turns dials 0 and 2, so the second case goes 101, 112, 123.
    const Case cases[] = {
        {{0, 0, 0, 2, 2}, "312", true},  // button 0 turns dials 0 and 1, button 2 dials 1 and 2
        {{1, 2, 2}, "123", false},       // the digits 1, 2, 3 are no code
        {{0, 0, 0, 0}, "000", false},    // four steps wrap round to 0
        {{1}, "101", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dials);
        // The first case records the box as opened; without this reset the next MakeBox would
        // restore an open box.
        GameDataManager::SaveMissionData("OpenM1Box", "0");
        M1Box* box = MakeBox();
        for (int press : c.presses) box->Btn_TriggerClick(press);
        EXPECT_EQ(box->DialText(), c.dials);
        EXPECT_EQ(GameDataManager::GetOpreationData("OpenM1Box"), c.opens);
        EXPECT_EQ(box->m_OpenGo->ActiveSelf(), c.opens);
        EXPECT_EQ(box->m_CloseGo->ActiveSelf(), !c.opens);
        EXPECT_EQ(box->m_Texts[0]->GetText(), std::string(1, c.dials[0]));
    }
}

TEST_F(Chapter1Test, StonesGoInOnlyOnceTheBoxIsOpenAndTheLastRecordsAllStones) {
    GameDataManager::SaveOperationData("OpenM1Box");
    GameDataManager::SaveOperationData("SetM1Stone2");  // the red one went in before a restart
    M1Box* box = MakeBox();
    EXPECT_TRUE(box->m_OpenGo->ActiveSelf());
    // Checked without any wait: a stone restored from the save is opaque straight after Init, with
    // no fade.
    EXPECT_FLOAT_EQ(Alpha(box->m_StoneImages[2].Get()), 1.f);
    Give("M1StoneGreen");
    Give("M1Key");
    Select("M1Key");
    box->Btn_SetStone();
    EXPECT_TRUE(m_Bag->HasItem("M1Key"));
    Select("M1StoneGreen");
    box->Btn_SetStone();
    // Green belongs to index 1 and red to index 2, which leaves index 0 for blue.
    EXPECT_TRUE(GameDataManager::GetOpreationData("SetM1Stone1"));
    EXPECT_FALSE(m_Bag->HasItem("M1StoneGreen"));
    // Two of three stones are in, counting the restored red one, so the combined record must still
    // be absent.
    EXPECT_FALSE(GameDataManager::GetOpreationData("SetM1AllStones"));
    Give("M1StoneBlue");
    Select("M1StoneBlue");
    box->Btn_SetStone();
    EXPECT_TRUE(GameDataManager::GetOpreationData("SetM1AllStones"));
}

TEST_F(Chapter1Test, TheKnifeIsUsedUpAtItsSecondUseWhicheverComesSecond) {
    // Both orders are run because neither use can know by itself that it is the last; the knife
    // has to survive whichever comes first.
    for (bool brandFirst : {true, false}) {
        SCOPED_TRACE(brandFirst ? "bait first" : "turnip first");
        // The first pass leaves both cuts recorded and a slice in the bag, so progress and bag are
        // emptied before the second.
        GameDataManager::ClearMissionProgress();
        m_Bag->Clear();
        engine::SceneObject* chapterObject = m_Scene->CreateRoot("Mission1");
        auto* chapter = chapterObject->AddComponent<Mission1>();
        m_Missions->m_MissionNow = chapter;
        engine::SceneObject* popup = m_Scene->CreateRoot("M1Turnip");
        auto* turnip = popup->AddComponent<M1Turnip>();
        turnip->SetBagItemName("M1Turnip");
        // Registering the popup under its item name lets OpenBagPop find this hand-made one. The
        // second pass overwrites the entry with its own popup.
        m_Missions->m_BagPopDic["M1Turnip"] = turnip;
        Give("M1Knife");
        Give("M1Turnip");

        auto cutBrand = [&] {
            Select("M1Knife");
            GameDataManager::SaveOperationData("CutM1Brand");  // the operation records itself first
            chapter->CutM1Brand();
        };
        auto cutTurnip = [&] {
            m_Missions->OpenBagPop("M1Turnip");
            Select("M1Knife");
            turnip->Btn_TurnipClick();
        };
        if (brandFirst)
            cutBrand();
        else
            cutTurnip();
        EXPECT_TRUE(m_Bag->HasItem("M1Knife"));
        if (brandFirst)
            cutTurnip();
        else
            cutBrand();
        EXPECT_FALSE(m_Bag->HasItem("M1Knife"));
        EXPECT_TRUE(m_Bag->HasItem("M1TurnipSlice"));
        EXPECT_FALSE(m_Bag->HasItem("M1Turnip"));
        EXPECT_TRUE(GameDataManager::GetOpreationData("CutM1Turnip"));
        // The manager lets go of this pass's chapter before the next pass creates another.
        m_Missions->m_MissionNow.Reset();
        Frames(1);
    }
}

TEST_F(Chapter1Test, AStoredSecondKnifeBecomesTheKnifeWhenTheChapterIsMade) {
    // Without this record Init would wipe the save, as the next test shows, and no knife would be
    // left to convert.
    GameDataManager::SaveOperationData("WatchChat30");  // no tutorial
    Give("M1Rag");
    Give("M1Knife2");
    auto* chapter = m_Scene->CreateRoot("Mission1")->AddComponent<Mission1>();
    chapter->Init(MissionName::Mission1);
    // The replacement keeps its place in the list: M1Rag, M1Knife2 becomes M1Rag, M1Knife. The
    // stored data and the shown slots must agree.
    EXPECT_EQ(GameDataManager::m_BagData, (std::vector<std::string>{"M1Rag", "M1Knife"}));
    EXPECT_EQ(m_Bag->ShownNames(), (std::vector<std::string>{"M1Rag", "M1Knife"}));
    EXPECT_EQ(chapter->GuideStepNow(), 0);
}

TEST_F(Chapter1Test, AnUnfinishedTutorialStartsTheChapterAfreshBeforeAnythingIsRestored) {
    // WatchChat30 is left out on purpose: progress without it counts as an unfinished tutorial.
    GameDataManager::SaveOperationData("GetM1Box");
    GameDataManager::SaveOperationData("SetM1MouseTrap");
    Give("M1Box");
    engine::SceneObject* chapterObject = m_Scene->CreateRoot("Mission1");
    engine::SceneObject* holeObject = chapterObject->CreateChild("Pop1MouseHole");
    auto* hole = holeObject->AddComponent<Pop1MouseHole>();
    auto* trap = holeObject->CreateChild("Trap")->AddComponent<engine::Image>();
    trap->SetColor({1.f, 1.f, 1.f, 0.f});
    hole->m_SetMouseTripImage = trap;
    auto* chapter = chapterObject->AddComponent<Mission1>();
    // The test never calls Init on the popup; the chapter reaches it through m_Pops. Clearing must
    // come before that, or the saved SetM1MouseTrap would make the trap visible.
    chapter->m_Pops.emplace_back(hole);
    chapter->Init(MissionName::Mission1);
    EXPECT_FALSE(GameDataManager::GetOpreationData("GetM1Box"));
    EXPECT_TRUE(GameDataManager::m_BagData.empty());
    EXPECT_TRUE(m_Bag->ShownNames().empty());
    EXPECT_FLOAT_EQ(Alpha(trap), 0.f);  // the popup restored from the cleared data
    // The emptied bag must also reach the file, so that a later start does not load the old M1Box.
    EXPECT_EQ(FileManager::ReadFile("Mission1Bag"), R"({"target":[]})");
    EXPECT_EQ(chapter->GuideStepNow(), 1);
}

TEST_F(Chapter1Test, AChapterWithoutATemplateIsReportedNotShown) {
    // Every shipped chapter has its template; a number past them (a newer version's chapter) has none.
    const auto unshipped = static_cast<MissionName>(ChapterTable::Count());
    std::vector<MissionName> missing;
    MissionManager::MissionMissing = [&missing](MissionName name) { missing.push_back(name); };
    m_Missions->OpenMission(unshipped);
    // The callback is static and holds a reference to the local vector, so it must be removed
    // before the test returns.
    MissionManager::MissionMissing = nullptr;
    EXPECT_EQ(missing, (std::vector<MissionName>{unshipped}));
    EXPECT_FALSE(m_Missions->m_MissionNow);
}

TEST_F(Chapter1Test, TheMouseLeavesTheKeyOnceThePlayerHasLeft) {
    engine::SceneObject* object = m_Scene->CreateRoot("Pop1MouseHole");
    auto* hole = object->AddComponent<Pop1MouseHole>();
    auto make = [&](const char* name) {
        // Every image starts see-through and unclickable; only the trap spot is made clickable
        // afterwards, as the place to press.
        auto* image = object->CreateChild(name)->AddComponent<engine::Image>();
        image->SetColor({1.f, 1.f, 1.f, 0.f});
        image->SetRaycastTarget(false);
        return image;
    };
    engine::Image* spot = make("TrapSpot");
    spot->SetRaycastTarget(true);
    hole->m_SetTrigger = spot;
    hole->m_SetMouseTripImage = make("Trap");
    hole->m_BrandImage = make("Bait");
    hole->m_KeyImage = make("Key");
    hole->Init({});
    Give("M1MouseTrap");
    hole->Btn_SetMouseTrip();  // nothing selected: only the message
    EXPECT_FALSE(GameDataManager::GetOpreationData("SetM1MouseTrap"));
    Select("M1MouseTrap");
    hole->Btn_SetMouseTrip();
    Seconds(1.2f);
    EXPECT_TRUE(GameDataManager::GetOpreationData("SetM1MouseTrap"));
    EXPECT_FALSE(m_Bag->HasItem("M1MouseTrap"));
    EXPECT_FALSE(spot->GetRaycastTarget());
    EXPECT_FLOAT_EQ(Alpha(hole->m_BrandImage.Get()), 1.f);
    EXPECT_FALSE(hole->m_KeyImage->GetRaycastTarget());  // not while the player watches
    // Closing the popup is what swaps bait for key. The checks follow with no wait, so the swap
    // has to be immediate.
    hole->Close();
    EXPECT_TRUE(hole->m_KeyImage->GetRaycastTarget());
    EXPECT_FLOAT_EQ(Alpha(hole->m_KeyImage.Get()), 1.f);
    EXPECT_FLOAT_EQ(Alpha(hole->m_BrandImage.Get()), 0.f);
    hole->Btn_GetKey();
    EXPECT_TRUE(GameDataManager::GetOpreationData("GetM1Key"));
    EXPECT_EQ(GameDataManager::m_BagData, (std::vector<std::string>{"M1Key"}));
    // Once taken, the key no longer accepts clicks and cannot be collected twice.
    EXPECT_FALSE(hole->m_KeyImage->GetRaycastTarget());
}

TEST_F(Chapter1Test, TheInsectsCrawlOnlyWhileTheWallIsOpenAndStopWithTheirObjects) {
    engine::SceneObject* object = m_Scene->CreateRoot("Pop1InserctWall");
    auto* wall = object->AddComponent<Pop1InserctWall>();
    engine::SceneObject* turner = object->CreateChild("Turner");
    // Insect 0 hangs under a parent of its own because it moves by that parent's rotation, while
    // the other three move by their anchored positions.
    wall->m_InserctTrans.emplace_back(turner->CreateChild("Insect0"));
    const engine::Vec2 starts[] = {{250.f, 50.f}, {-50.f, -150.f}, {250.f, -100.f}};
    for (int i = 1; i < 4; ++i) {
        engine::SceneObject* insect = object->CreateChild("Insect" + std::to_string(i));
        insect->Rect().SetAnchoredPosition(starts[i - 1]);
        wall->m_InserctTrans.emplace_back(insect);
    }
    wall->Init({});
    Seconds(1.f);
    EXPECT_FALSE(wall->IsCrawling());
    EXPECT_EQ(wall->m_InserctTrans[1]->Rect().AnchoredPosition().x, 250.f);
    wall->Open();
    Seconds(1.f);
    EXPECT_TRUE(wall->IsCrawling());
    // Insect 1 goes from x 250 to 50 in the first second, 200 units; in the same second the turner
    // reaches about -90 degrees.
    EXPECT_NEAR(wall->m_InserctTrans[1]->Rect().AnchoredPosition().x, 50.f, 0.5f);
    EXPECT_NEAR(turner->Rect().LocalRotation(), -90.f, 1.f);
    wall->Close();
    // Sampled right after Close, so any step taken during the following two seconds would show as
    // a difference.
    const engine::Vec2 held = wall->m_InserctTrans[2]->Rect().AnchoredPosition();
    Seconds(2.f);
    EXPECT_FALSE(wall->IsCrawling());
    EXPECT_EQ(wall->m_InserctTrans[2]->Rect().AnchoredPosition().x, held.x);
    wall->Open();
    // Destroyed while open, with the crawl running; wall and insects go together, so nothing after
    // this may use their pointers.
    engine::SceneObject::Destroy(object);
    Seconds(5.f);  // the endless loops end with the insects, touching nothing gone
}

}  // namespace
