// The chapter framework: chapters made once and restored stage by stage, the panel stack with
// its black fade, the popup list and the popup frame, item popups that use up their item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/mission/BagPopBase.h"
#include "game/mission/MissionBase.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/mission/PopBase.h"
#include "tests/game_mission/ChapterFixture.h"

// Test-only kinds: an operation that writes its restore into a journal, noting the colour its
// stage's lock image had at that moment, and a chapter whose Close is counted.
inline std::vector<std::string> g_Journal;

class JournalOperation : public OperationBase {
    KEYHOLE_COMPONENT(JournalOperation)

public:
    void Init() override {
        const engine::Image* lock = m_Watch.Get();
        g_Journal.push_back(m_OperationName + (lock && lock->GetRaycastTarget() ? "+lock" : ""));
    }
    engine::Ref<engine::Image> m_Watch;

protected:
    void Click() override {}
};
KEYHOLE_REGISTER(JournalOperation) {
    type.Base<OperationBase>();
    type.Field("m_Watch", &JournalOperation::m_Watch);
}

class CountingChapter : public MissionBase {
    KEYHOLE_COMPONENT(CountingChapter)

public:
    void Close() override {
        ++closes;
        MissionBase::Close();
    }
    int closes = 0;
};
KEYHOLE_REGISTER(CountingChapter) {
    type.Base<MissionBase>();
}

namespace {

// Three stages, each with one lock image (turned click-receiving) and one journal operation
// that watches it; two panels, one behind the black fade; two popups.
const char* kChapter = R"({"name": "Mission2", "components": [{"type": "CountingChapter",
    "m_ChapterLocks": [{"m_Locks": [{"m_Trigger": "@L0:Image", "m_RayCast": true, "m_Color": [1, 0, 0, 1]}]},
                       {"m_Locks": [{"m_Trigger": "@L1:Image", "m_RayCast": true}]},
                       {"m_Locks": [{"m_Trigger": "@L2:Image", "m_RayCast": true}]}],
    "m_OperationDatas": [{"m_ChapterOperationDatas": ["@Op0:JournalOperation"]},
                         {"m_ChapterOperationDatas": ["@Op1:JournalOperation"]},
                         {"m_ChapterOperationDatas": ["@Op2:JournalOperation"]}],
    "m_Panels": ["@Room:PanelBase", "@Dark:PanelBase"],
    "m_Pops": ["@PopA:PopBase", "@PopB:PopBase"]}],
  "children": [
    {"name": "L0", "components": [{"type": "Image", "m_RaycastTarget": false}]},
    {"name": "L1", "components": [{"type": "Image", "m_RaycastTarget": false}]},
    {"name": "L2", "components": [{"type": "Image", "m_RaycastTarget": false}]},
    {"name": "Op0", "components": [{"type": "JournalOperation", "m_OperationName": "S0", "m_Watch": "@L0:Image"}]},
    {"name": "Op1", "components": [{"type": "JournalOperation", "m_OperationName": "S1", "m_Watch": "@L1:Image"}]},
    {"name": "Op2", "components": [{"type": "JournalOperation", "m_OperationName": "S2", "m_Watch": "@L2:Image"}]},
    {"name": "Room", "active": false, "components": [{"type": "PanelBase"}]},
    {"name": "Dark", "active": false, "components": [{"type": "PanelBase", "m_IsDrakOpenClose": [true, false]}]},
    {"name": "PopA", "active": false, "rect": {"size": [600, 400]}, "components": [{"type": "PopBase"}]},
    {"name": "PopB", "active": false, "rect": {"size": [300, 200]}, "components": [{"type": "PopBase", "m_ShowFg": false}]}
  ]})";

// An item popup with one operation inside.
const char* kBoxPop = R"({"name": "Box", "active": false, "rect": {"size": [500, 500]},
  "components": [{"type": "BagPopBase", "m_Operations": ["@Lid:JournalOperation"]}],
  "children": [{"name": "Lid", "components": [{"type": "JournalOperation", "m_OperationName": "OpenBox"}]}]})";

class ChapterFrameworkTest : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        g_Journal.clear();
        AddTemplate("Mission2", kChapter);
        AddTemplate("Box", kBoxPop);
    }
    CountingChapter* OpenChapter() {
        m_Missions->OpenMission(MissionName::Mission2);
        return dynamic_cast<CountingChapter*>(m_Missions->m_MissionNow.Get());
    }
    template <class T>
    T* Part(MissionBase& chapter, const char* name) {
        return chapter.Owner().Find(name)->GetComponent<T>();
    }
    PopBase* Pop(const char* name) {
        return m_Missions->m_PopDic.count(name) ? m_Missions->m_PopDic[name].Get() : nullptr;
    }
    bool FrameShown() const {
        return m_Root->m_PopFg->Owner().ActiveInHierarchy() && m_Root->m_PopFg->Enabled();
    }
};

TEST_F(ChapterFrameworkTest, RestorePassRunsStagesInOrderWithLocksFirst) {
    const struct {
        const char* chapter;  // the saved "Chapter" entry; none = absent (default 1)
        std::vector<std::string> restored;
        float stage1Alpha;  // the stage-1 lock's colour is set only when that stage is restored
    } cases[] = {
        {nullptr, {"S0+lock"}, 1.f},
        {"3", {"S0+lock", "S1+lock", "S2+lock"}, 0.f},
        {"9", {"S0+lock", "S1+lock", "S2+lock"}, 0.f},  // never past the stages there are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter ? c.chapter : "absent");
        g_Journal.clear();
        m_Missions->ClearAll();
        m_Missions->m_MissionNow.Reset();
        GameDataManager::m_MissionDic = {};
        if (c.chapter)
            GameDataManager::SaveMissionData("Chapter", c.chapter);
        CountingChapter* chapter = OpenChapter();
        ASSERT_TRUE(chapter);
        EXPECT_EQ(g_Journal, c.restored);
        EXPECT_EQ(Part<engine::Image>(*chapter, "L0")->GetColor(), (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(Part<engine::Image>(*chapter, "L1")->GetColor().a, c.stage1Alpha);
        Frames(1);
    }
}

TEST_F(ChapterFrameworkTest, AKeptChapterIsNotRestoredTwiceAndReopeningClosesItFirst) {
    CountingChapter* chapter = OpenChapter();
    EXPECT_EQ(g_Journal.size(), 1u);
    OpenChapter();  // the chapter on screen: closed, then opened again on the same object
    EXPECT_EQ(chapter->closes, 1);
    EXPECT_EQ(m_Missions->m_MissionNow.Get(), chapter);
    m_Missions->CloseMissionNow();
    EXPECT_FALSE(chapter->Owner().ActiveSelf());
    EXPECT_EQ(OpenChapter(), chapter);
    EXPECT_EQ(g_Journal.size(), 1u);
    // Only a later stage being reached restores more.
    GameDataManager::SaveMissionData("Chapter", "2");
    OpenChapter();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"S0+lock", "S1+lock"}));
}

TEST_F(ChapterFrameworkTest, AChapterOpenedBeforeItsTemplateArrivedKeepsTheOneItLoaded) {
    ASSERT_TRUE(m_Missions->m_MissionPrefabDic.empty());  // the asynchronous loads have not answered
    OpenChapter();
    ASSERT_EQ(m_Missions->m_MissionPrefabDic.count("Mission2"), 1u);
    const auto loaded = m_Missions->m_MissionPrefabDic["Mission2"];
    m_Missions->OnTemplateLoaded(Parse("Mission2", kChapter));  // the late answer
    EXPECT_EQ(m_Missions->m_MissionPrefabDic.size(), 1u);
    EXPECT_EQ(m_Missions->m_MissionPrefabDic["Mission2"], loaded);
}

TEST_F(ChapterFrameworkTest, ACloseDestroyChapterIsBuiltAfreshEachVisit) {
    CountingChapter* first = OpenChapter();
    first->m_CloseDestroy = true;
    m_Missions->CloseMissionNow();
    Frames(1);
    EXPECT_TRUE(m_Missions->m_MissionDic.empty());
    CountingChapter* second = OpenChapter();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(g_Journal.size(), 2u);
}

TEST_F(ChapterFrameworkTest, AMissingChapterTemplateIsReportedAndLiftsTheCover) {
    engine::Log::Clear();
    m_Missions->OpenMission(MissionName::Mission5);
    EXPECT_FALSE(m_Missions->m_MissionNow);
    EXPECT_TRUE(engine::Log::Contains("Mission5"));
    Seconds(2.5f);
    EXPECT_FALSE(m_Root->m_LoadingBg->GetRaycastTarget());
}

TEST_F(ChapterFrameworkTest, BlackFadePanelOpensOnlyOnceBlackAndCanBePoppedMeanwhile) {
    CountingChapter* chapter = OpenChapter();
    Seconds(2.5f);  // the loading cover fades away
    auto* dark = Part<PanelBase>(*chapter, "Dark");
    auto* room = Part<PanelBase>(*chapter, "Room");
    room->Btn_Open();
    EXPECT_TRUE(room->Owner().ActiveSelf());  // no fade: at once
    dark->Btn_Open();
    EXPECT_EQ(m_Missions->m_PanelCloseStacks.size(), 2u);
    Seconds(0.5f);
    EXPECT_FALSE(dark->Owner().ActiveSelf());
    Seconds(0.6f);
    EXPECT_TRUE(dark->Owner().ActiveSelf());
    Seconds(1.2f);
    m_Missions->ClosePanel();
    EXPECT_TRUE(dark->Owner().ActiveSelf());  // closes when black
    Seconds(1.1f);
    EXPECT_FALSE(dark->Owner().ActiveSelf());
    Seconds(1.2f);

    dark->Btn_Open();
    m_Missions->ClosePanel();  // during the fade: popped at once
    EXPECT_EQ(m_Missions->m_PanelCloseStacks.size(), 1u);
    m_Missions->CloseAllPanel();  // no fade
    EXPECT_FALSE(room->Owner().ActiveSelf());
    EXPECT_TRUE(m_Missions->m_PanelCloseStacks.empty());
    m_Missions->ClosePanel();  // empty stack: nothing
    m_Missions->ClosePop();
    m_Missions->DestroyBagPop("Unknown");
}

TEST_F(ChapterFrameworkTest, PopupListOrderAndTheFrameFollowTheTopPopup) {
    CountingChapter* chapter = OpenChapter();
    auto* a = Part<PopBase>(*chapter, "PopA");
    auto* b = Part<PopBase>(*chapter, "PopB");
    a->Btn_Open();
    EXPECT_EQ(&a->Owner().Parent()->Rect(), &m_Root->m_PopPanel->Rect());  // moved under the popup layer
    b->Btn_Open();
    ASSERT_EQ(m_Missions->m_OpenedPops.size(), 2u);
    EXPECT_EQ(m_Missions->m_OpenedPops.back().Get(), b);
    // Only the lower one wants the frame: it stays, sized like the upper one.
    EXPECT_EQ(m_Root->m_PopPanel->Rect().Size(), (engine::Vec2{300.f, 200.f}));
    EXPECT_TRUE(m_Root->m_PopFg->Owner().ActiveSelf());
    m_Missions->ClosePop();  // the lower one takes the frame back with its own size
    EXPECT_EQ(m_Root->m_PopPanel->Rect().Size(), (engine::Vec2{600.f, 400.f}));
    EXPECT_TRUE(a->Owner().ActiveSelf());
    b->Btn_Open();
    a->Btn_Open();  // already open: to the top, opened again
    EXPECT_EQ(m_Missions->m_OpenedPops.back().Get(), a);
    EXPECT_EQ(m_Missions->m_OpenedPops.size(), 2u);
    m_Missions->ClosePop();
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_TRUE(b->Owner().ActiveSelf());
    EXPECT_FALSE(m_Root->m_PopFg->Owner().ActiveSelf());  // the one left wants no frame
    EXPECT_TRUE(m_Root->m_PopCloseMask->Owner().ActiveSelf());
    m_Missions->ClosePop();
    EXPECT_FALSE(m_Root->m_PopCloseMask->Owner().ActiveSelf());
    EXPECT_EQ(m_Root->m_PopScaleTrans->Rect().LocalScale(), (engine::Vec2{0.8f, 0.8f}));  // pop-in rewound
}

TEST_F(ChapterFrameworkTest, SeenFlagIsWrittenOnceAndChapterPopupsNeverTouchTheBag) {
    CountingChapter* chapter = OpenChapter();
    auto* a = Part<PopBase>(*chapter, "PopA");
    m_Bag->GetItemByName("Knife", false, true);
    a->Btn_Open();
    EXPECT_TRUE(GameDataManager::GetOpreationData("PopA"));
    const int writes = GameDataManager::unLockCount;
    a->Btn_Close();
    a->Btn_Open();
    EXPECT_EQ(GameDataManager::unLockCount, writes);
    m_Missions->CloseAllPop();
    EXPECT_TRUE(m_Bag->HasItem("Knife"));
    EXPECT_TRUE(m_Missions->m_OpenedPops.empty());
}

TEST_F(ChapterFrameworkTest, ItemPopupDeletesItsItemOnceDoneAndIsRebuiltNextTime) {
    OpenChapter();
    g_Journal.clear();
    m_Bag->GetItemByName("Box", false, true);
    BagItem* slot = nullptr;
    m_Bag->GetItem("Box", slot);
    slot->Btn_ItemClick();  // a BagPop item opens its popup
    BagPopBase* pop = m_Missions->m_BagPopDic["Box"].Get();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->GetBagItemName(), "Box");
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"OpenBox"}));  // its operation restored once built
    m_Missions->ClosePop();  // not done: the item stays, its selection goes
    EXPECT_TRUE(m_Bag->HasItem("Box"));
    EXPECT_FALSE(m_Bag->SelectedItem());
    EXPECT_EQ(m_Missions->m_BagPopDic.count("Box"), 1u);

    slot->Btn_ItemClick();
    GameDataManager::SaveOperationData("OpenBox");
    m_Missions->ClosePop();
    EXPECT_FALSE(m_Bag->HasItem("Box"));
    EXPECT_TRUE(GameDataManager::m_BagData.empty());
    EXPECT_EQ(m_Missions->m_BagPopDic.count("Box"), 0u);
    Frames(1);
    m_Bag->GetItemByName("Box", false, true);
    m_Bag->GetItem("Box", slot);
    slot->Btn_ItemClick();
    EXPECT_NE(m_Missions->m_BagPopDic["Box"].Get(), nullptr);
    EXPECT_EQ(g_Journal.size(), 2u);  // a new popup, restored again
}

TEST_F(ChapterFrameworkTest, ItemPopupWithoutOperationsKeepsItsItem) {
    AddTemplate("Note", R"({"name": "Note", "active": false, "components": [{"type": "BagPopBase"}]})");
    OpenChapter();
    m_Bag->GetItemByName("Box", false, true);
    m_Missions->OpenBagPop("Note");
    m_Missions->ClosePop();
    EXPECT_FALSE(m_Missions->m_BagPopDic["Note"]->IsDelete());
    engine::Log::Clear();
    m_Missions->OpenBagPop("Nowhere");  // no template: reported, nothing opens
    EXPECT_TRUE(engine::Log::Contains("Nowhere"));
    EXPECT_TRUE(m_Missions->m_OpenedPops.empty());
}

TEST(PanelMilestones, OnlyTheTableRowsReportALevel) {
    EXPECT_EQ(PanelBase::UserLevelFor(0, "Panel1Room2"), 2);
    EXPECT_EQ(PanelBase::UserLevelFor(0, "Panel1Room3"), 3);
    EXPECT_EQ(PanelBase::UserLevelFor(4, "Panel2"), 14);
    EXPECT_EQ(PanelBase::UserLevelFor(1, "Panel1Room2"), 0);
    // The fairground's well and garden; its sky reports nothing.
    EXPECT_EQ(PanelBase::UserLevelFor(2, "Panel4Well"), 8);
    EXPECT_EQ(PanelBase::UserLevelFor(2, "Panel4Garden"), 9);
    EXPECT_EQ(PanelBase::UserLevelFor(2, "Panel4Sky"), 0);
}

}  // namespace
