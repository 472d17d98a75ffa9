// Operations on a chapter on screen: one-way steps with and without a start delay and a needed
// item, two-way slots from either start state, sliding pieces with and without rewind, and the
// restore of each from saved values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "game/mission/GetOrSetItem.h"
#include "game/mission/GetSetItem.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MoveItem.h"
#include "tests/game_mission/ChapterFixture.h"

// Opens a chapter from a JSON template, clicks its operations and checks the bag, the saved
// values, the images and the moved pieces. SetUp registers the template, Open builds the chapter,
// and Click hands an event to one operation, which may call a hook on the chapter by name. Changes
// to an operation's fields must come after Open, when the components exist, while values to be
// restored must be saved before it. The hook log is global, so it is emptied before every test.
inline std::vector<std::string> g_Hooks;

// A chapter offering the hooks the operations below look for.
class HookChapter : public MissionBase {
    KEYHOLE_COMPONENT(HookChapter)

public:
    void Grab() { g_Hooks.push_back("Grab"); }
    void PreGrab() { g_Hooks.push_back("PreGrab"); }
    void Slot1() { g_Hooks.push_back("Slot1"); }
    void Slot0() { g_Hooks.push_back("Slot0"); }
};
// Operations find hooks by these strings, so a method left out here is simply not called. A
// one-way step calls its own name, with "Pre" in front when a start delay begins; a two-way slot
// adds its new value, as in Slot1 and Slot0. Registering the base lets the template fill
// m_OperationDatas, which this class does not declare.
KEYHOLE_REGISTER(HookChapter) {
    type.Base<MissionBase>();
    type.Method("Grab", &HookChapter::Grab);
    type.Method("PreGrab", &HookChapter::PreGrab);
    type.Method("Slot1", &HookChapter::Slot1);
    type.Method("Slot0", &HookChapter::Slot0);
}

namespace {

// References are written "@Object:Component" and may point to children that come later in the
// text. Prize and Gem start at alpha 0 so that a step can reveal them. Slot starts empty and Full
// starts full, through m_FirsetGet. Slide may go back and needs no item; Once uses up the Hook and
// waits 0.5 before a move of 0.5.
const char* kRoom = R"({"name": "Mission3", "components": [{"type": "HookChapter",
    "m_OperationDatas": [{"m_ChapterOperationDatas": ["@Grab:GetOrSetItem", "@Slot:GetSetItem", "@Full:GetSetItem",
                                                      "@Slide:MoveItem", "@Once:MoveItem"]}]}],
  "children": [
    {"name": "Cover", "components": [{"type": "Image"}]},
    {"name": "Prize", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]},
    {"name": "Grab", "components": [{"type": "Image"}, {"type": "GetOrSetItem", "m_OperationName": "Grab",
        "m_NeedItemName": "Knife", "m_FloatingTextId": "2012", "m_GetItemName": ["Rag", "Ghost", "Hook"],
        "m_HideImages": ["@Cover:Image"], "m_ShowImages": ["@Prize:Image"], "m_RayCastTrueImages": ["@Prize:Image"],
        "m_RayCastFalseImages": ["@Grab:Image"]}]},
    {"name": "Gem", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0]}]},
    {"name": "Slot", "components": [{"type": "Image"}, {"type": "GetSetItem", "m_OperationName": "Slot",
        "m_NeedItemName": "Stone", "m_ItemName": "Stone", "m_FirsetGet": false, "m_FloatingTextId": "2020",
        "m_VisiableImages": ["@Gem:Image"]}]},
    {"name": "Held", "components": [{"type": "Image"}]},
    {"name": "Full", "components": [{"type": "Image"}, {"type": "GetSetItem", "m_OperationName": "Full",
        "m_NeedItemName": "Rope", "m_ItemName": "Rope", "m_FirsetGet": true, "m_FloatingTextId": "2011",
        "m_InVisiableImages": ["@Held:Image"]}]},
    {"name": "Piece", "rect": {"pos": [0, 0]}},
    {"name": "Slide", "components": [{"type": "Image"}, {"type": "MoveItem", "m_OperationName": "Slide", "m_CanRewind": true,
        "m_MoveInfos": [{"m_Trans": "@Piece", "m_TargetPos": [100, 0], "m_Time": 1}]}]},
    {"name": "Block", "rect": {"pos": [0, 0]}},
    {"name": "Once", "components": [{"type": "Image"}, {"type": "MoveItem", "m_OperationName": "Once",
        "m_NeedItemName": "Hook", "m_ItemDestroy": true,
        "m_MoveInfos": [{"m_Trans": "@Block", "m_TargetPos": [0, -50], "m_Delay": 0.5, "m_Time": 0.5}]}]}
  ]})";

class OperationsTest : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        g_Hooks.clear();
        AddTemplate("Mission3", kRoom);
    }
    // The chapter is used as soon as OpenMission returns, with no frame in between, so restored
    // state can be checked right after this call.
    MissionBase* Open() {
        m_Missions->OpenMission(MissionName::Mission3);
        return m_Missions->m_MissionNow.Get();
    }
    // The object found is used unchecked, so the name must be one of the template's children.
    template <class T>
    T* Get(const char* name) {
        return m_Missions->m_MissionNow->Owner().Find(name)->GetComponent<T>();
    }
    // Calls the handler directly and bypasses the raycast, so a click arrives even when the image
    // no longer takes raycasts. A repeated click therefore tests the operation's own guard.
    void Click(const char* name) {
        engine::PointerEventData data;
        Get<OperationBase>(name)->OnPointerClick(data);
    }
    // A failed ASSERT leaves only this helper, and the test goes on. An item that is already
    // selected is not clicked again, so calling this twice is harmless.
    void Select(const std::string& item) {
        BagItem* slot = nullptr;
        ASSERT_TRUE(m_Bag->GetItem(item, slot)) << item;
        if (!m_Bag->IsSelect(item))
            slot->Btn_ItemClick();
    }
    float Alpha(const char* name) { return Get<engine::Image>(name)->GetAlpha(); }
    // No text table is loaded here, so the top message shows up as the looked-up ID in the log.
    static bool TopShown(const std::string& id) {
        // The space after the ID makes it match as a whole, so "201" would not be found in "2012".
        // The log is emptied afterwards, so each call answers only for messages since the last
        // one.
        const bool shown = engine::Log::Contains("ID = " + id + " ");
        engine::Log::Clear();
        return shown;
    }
    using Names = std::vector<std::string>;
};

TEST_F(OperationsTest, OneWayStepNeedsItsItemThenGivesRecordsChangesAndCallsItsHook) {
    Open();
    engine::Log::Clear();
    Click("Grab");  // nothing selected
    EXPECT_TRUE(TopShown("2012"));
    EXPECT_EQ(Get<GetOrSetItem>("Grab")->GetValue(), 0);
    EXPECT_TRUE(m_Bag->ShownNames().empty());

    m_Bag->GetItemByName("Knife", false, true);
    Select("Knife");
    Click("Grab");
    EXPECT_TRUE(m_Bag->IsSelect("Knife"));                            // not used up: it stays selected
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Knife", "Rag", "Hook"}));  // the unknown name is skipped
    // Recorded at the click, well before the one second fade is over, so leaving early does not
    // lose the step.
    EXPECT_TRUE(GameDataManager::GetOpreationData("Grab"));
    EXPECT_EQ(g_Hooks, (Names{"Grab"}));
    EXPECT_FALSE(Get<engine::Image>("Grab")->GetRaycastTarget());
    EXPECT_TRUE(Get<engine::Image>("Prize")->GetRaycastTarget());
    // Raycast flags change at once but the images fade: halfway at 0.5, finished by 1.1.
    Seconds(0.5f);
    EXPECT_GT(Alpha("Cover"), 0.f);
    EXPECT_LT(Alpha("Cover"), 1.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha("Cover"), 0.f);
    EXPECT_FLOAT_EQ(Alpha("Prize"), 1.f);
}

TEST_F(OperationsTest, DelayedStepGivesAndRecordsOnceAtTheClickAndChangesTheSceneLater) {
    Open();
    auto* grab = Get<GetOrSetItem>("Grab");
    grab->m_NeedItemName.clear();
    grab->m_ItemDestroy = true;  // with no needed item there is nothing to use up
    grab->m_DelayStart = 1.5f;
    // Items, the record and the Pre hook come at the click. The raycast flags, the fades and the
    // main hook wait for the delay of 1.5.
    Click("Grab");
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Rag", "Hook"}));
    EXPECT_EQ(grab->GetValue(), 1);
    EXPECT_EQ(g_Hooks, (Names{"PreGrab"}));
    EXPECT_TRUE(Get<engine::Image>("Grab")->GetRaycastTarget());
    Seconds(0.5f);
    Click("Grab");  // still clickable during the delay, but the step is already under way
    EXPECT_EQ(m_Bag->ShownNames(), (Names{"Rag", "Hook"}));
    EXPECT_EQ(g_Hooks, (Names{"PreGrab"}));
    // 1.4 after the click, still inside the delay, so the cover is untouched. The next 0.2 passes
    // 1.5 and starts the scene change, and one more second completes the fade.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Alpha("Cover"), 1.f);
    Seconds(0.2f);
    EXPECT_EQ(g_Hooks, (Names{"PreGrab", "Grab"}));
    EXPECT_FALSE(Get<engine::Image>("Grab")->GetRaycastTarget());
    Seconds(1.f);
    EXPECT_FLOAT_EQ(Alpha("Cover"), 0.f);
}

TEST_F(OperationsTest, NeededItemIsUsedUpWhenTheStepSaysSo) {
    Open();
    Get<GetOrSetItem>("Grab")->m_ItemDestroy = true;
    m_Bag->GetItemByName("Knife", false, true);
    Select("Knife");
    Click("Grab");
    EXPECT_FALSE(m_Bag->HasItem("Knife"));
    EXPECT_FALSE(m_Bag->SelectedItem());
    // The saved bag must lose the knife as well as the shown one, or it would be back after a
    // restart.
    EXPECT_EQ(GameDataManager::m_BagData, (Names{"Rag", "Hook"}));
}

TEST_F(OperationsTest, RestoreShowsDoneStepsAtOnceWithoutItemsOrHooks) {
    // The keys are the operation names, and they must be saved before Open because the chapter
    // restores itself while opening.
    for (const char* key : {"Grab", "Slot", "Slide", "Once"}) GameDataManager::SaveOperationData(key);
    Open();
    EXPECT_FLOAT_EQ(Alpha("Cover"), 0.f);
    EXPECT_FLOAT_EQ(Alpha("Prize"), 1.f);
    EXPECT_FLOAT_EQ(Alpha("Gem"), 1.f);
    EXPECT_FALSE(Get<engine::Image>("Grab")->GetRaycastTarget());
    EXPECT_TRUE(m_Bag->ShownNames().empty());
    EXPECT_TRUE(g_Hooks.empty());
    // Images are checked straight after Open, positions after one frame. That is far less than the
    // 1.0 that Once takes when clicked, so the restore skips both its delay and its movement.
    Frames(1);
    EXPECT_EQ(m_Missions->m_MissionNow->Owner().Find("Piece")->Rect().AnchoredPosition(),
              (engine::Vec2{100.f, 0.f}));
    EXPECT_EQ(m_Missions->m_MissionNow->Owner().Find("Block")->Rect().AnchoredPosition(),
              (engine::Vec2{0.f, -50.f}));
}

TEST_F(OperationsTest, SlotThatStartsEmptyTakesTheItemThenGivesItBack) {
    Open();
    auto* slot = Get<GetSetItem>("Slot");
    engine::Log::Clear();
    Click("Slot");  // empty and nothing selected
    EXPECT_TRUE(TopShown("2020"));
    m_Bag->GetItemByName("Stone", false, true);
    Select("Stone");
    Click("Slot");
    // The value, the bag and the picture change together within the click; unlike the one-way
    // step, the slot does not fade its image.
    EXPECT_EQ(slot->GetValue(), 1);
    EXPECT_FALSE(m_Bag->HasItem("Stone"));
    EXPECT_FLOAT_EQ(Alpha("Gem"), 1.f);
    EXPECT_EQ(g_Hooks, (Names{"Slot1"}));
    Click("Slot");  // taking out needs no selection
    EXPECT_EQ(slot->GetValue(), 0);
    EXPECT_TRUE(m_Bag->HasItem("Stone"));
    EXPECT_FLOAT_EQ(Alpha("Gem"), 0.f);
    EXPECT_EQ(g_Hooks, (Names{"Slot1", "Slot0"}));
    // The fallback of -1 tells a stored 0 apart from a missing key, which would return -1.
    EXPECT_EQ(GameDataManager::GetMissionData("Slot", -1), 0);  // written as 0, not removed
}

TEST_F(OperationsTest, SlotThatStartsFullGivesFirstAndTakesBackOnlyTheSelectedItem) {
    Open();
    auto* full = Get<GetSetItem>("Full");
    engine::Log::Clear();
    Click("Full");
    // The value counts as changed from the start state, not as filled: for a slot that starts
    // full, 1 means the rope has been taken out.
    EXPECT_EQ(full->GetValue(), 1);
    EXPECT_TRUE(m_Bag->HasItem("Rope"));
    EXPECT_FLOAT_EQ(Alpha("Held"), 0.f);
    EXPECT_EQ(g_Hooks.size(), 0u);  // "Full1" is not a hook of this chapter
    // Having the rope in the bag is not enough to put it back; it must be the selected item.
    Click("Full");                  // the rope is not selected
    EXPECT_TRUE(TopShown("2011"));
    EXPECT_EQ(full->GetValue(), 1);
    Frames(1);
    Select("Rope");
    Click("Full");
    EXPECT_EQ(full->GetValue(), 0);
    EXPECT_FALSE(m_Bag->HasItem("Rope"));
    EXPECT_FLOAT_EQ(Alpha("Held"), 1.f);
}

TEST_F(OperationsTest, RewindingPiecesAlternateAndOneWayPiecesMoveOnce) {
    Open();
    engine::SceneObject& piece = *m_Missions->m_MissionNow->Owner().Find("Piece");
    Click("Slide");
    // The move lasts 1, so 1.05 leaves a small margin for it to end exactly on the target.
    Seconds(1.05f);
    EXPECT_EQ(piece.Rect().AnchoredPosition(), (engine::Vec2{100.f, 0.f}));
    EXPECT_EQ(Get<MoveItem>("Slide")->GetValue(), 1);
    // With m_CanRewind a second click returns the piece to its start position and sets the value
    // back to 0.
    Click("Slide");
    Seconds(1.05f);
    EXPECT_EQ(piece.Rect().AnchoredPosition(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(Get<MoveItem>("Slide")->GetValue(), 0);

    engine::SceneObject& block = *m_Missions->m_MissionNow->Owner().Find("Block");
    m_Bag->GetItemByName("Hook", false, true);
    Select("Hook");
    Click("Once");
    // The hook is gone at the click, before the piece has begun to move.
    EXPECT_FALSE(m_Bag->HasItem("Hook"));
    // 0.45 is still within the delay of 0.5. The further 0.6 makes 1.05, just past delay plus
    // move.
    Seconds(0.45f);
    EXPECT_EQ(block.Rect().AnchoredPosition(), (engine::Vec2{0.f, 0.f}));  // its start offset
    Seconds(0.6f);
    EXPECT_EQ(block.Rect().AnchoredPosition(), (engine::Vec2{0.f, -50.f}));
    // The hook has been used up, so without this the next click would be refused for the missing
    // item and prove nothing about moving once.
    Get<MoveItem>("Once")->m_NeedItemName.clear();
    Click("Once");
    // Long enough for a whole second move, so a repeat or a return would show in the position.
    Seconds(1.1f);
    EXPECT_EQ(block.Rect().AnchoredPosition(), (engine::Vec2{0.f, -50.f}));
    EXPECT_EQ(Get<MoveItem>("Once")->GetValue(), 1);
}

}  // namespace
