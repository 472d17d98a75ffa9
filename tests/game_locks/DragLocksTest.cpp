// The tower, the jigsaw and the joystick on their real drag parts, fed drag events in canvas
// units: where a disc lands, when pieces complete the jigsaw, how the joystick path is judged.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/bag/BagItem.h"
#include "game/locks/LockHanoiTowerBase.h"
#include "game/locks/LockJigsawBase.h"
#include "game/locks/LockRockerBase.h"
#include "tests/game_locks/LockFixture.h"

namespace {

engine::PointerEventData At(engine::Vec2 p) {
    engine::PointerEventData data;
    data.position = data.pressPosition = p;
    return data;
}

// Grabs the part at its centre, moves it by `by` canvas units, drops it.
void Drag(DragBase& part, engine::Vec2 by) {
    const engine::Vec2 from = part.Rect().WorldPosition();
    part.OnBeginDrag(At(from));
    part.OnDrag(At(from + by));
    part.OnEndDrag(At(from + by));
}

// Three columns 100 wide and 100 high at x = -150, 0, 150; discs 0 (bottom) and 1 on column 0.
const std::string kTower =
    R"({"name": "Lock", "components": [{"type": "LockHanoiTowerBase", "m_OpreationName": "OpenLock",
  "m_Parts": ["@C0/D0:HanoiTowerPart", "@C0/D1:HanoiTowerPart"],
  "m_Infos": [{"m_VerticalLayout": "@C0", "m_Key": [], "m_MyKey": ["@C0/D0:HanoiTowerPart", "@C0/D1:HanoiTowerPart"]},
              {"m_VerticalLayout": "@C1", "m_Key": [], "m_MyKey": []},
              {"m_VerticalLayout": "@C2", "m_Key": [0, 1], "m_MyKey": []}]}],
  "children": [
    {"name": "C0", "rect": {"pos": [-150, 0], "size": [100, 100]},
     "components": [{"type": "VerticalLayoutGroup", "m_ChildAlignment": "LowerCenter"}],
     "children": [
       {"name": "D1", "rect": {"size": [40, 20]}, "components": [{"type": "Image"}, {"type": "HanoiTowerPart", "m_Key": 1, "m_Lock": "@:LockHanoiTowerBase"}]},
       {"name": "D0", "rect": {"size": [80, 20]}, "components": [{"type": "Image", "m_RaycastTarget": false}, {"type": "HanoiTowerPart", "m_Key": 0, "m_Lock": "@:LockHanoiTowerBase"}]}]},
    {"name": "C1", "rect": {"pos": [0, 0], "size": [100, 100]}, "components": [{"type": "VerticalLayoutGroup", "m_ChildAlignment": "LowerCenter"}]},
    {"name": "C2", "rect": {"pos": [150, 0], "size": [100, 100]}, "components": [{"type": "VerticalLayoutGroup", "m_ChildAlignment": "LowerCenter"}]}]})";

class DragLocksTest : public LockFixture {
protected:
    // On the unscaled chapter panel, so canvas units are the lock's own units.
    template <class T>
    T* MakeFlat(const std::string& json, bool init = true) {
        T* lock = Make<T>(json, false);
        if (!lock)
            return nullptr;
        lock->Owner().SetParent(m_Missions->m_MissionPanel.Get(), false);
        if (init)
            lock->Init({});
        return lock;
    }
    HanoiTowerPart* Disc(LockHanoiTowerBase& lock, int key) {
        return lock.m_Parts[static_cast<std::size_t>(key)].Get();
    }
    void DropOn(HanoiTowerPart& disc, engine::Vec2 world) { Drag(disc, world - disc.Rect().WorldPosition()); }
    static bool Clickable(const engine::Component& c) {
        return c.Owner().GetComponent<engine::Image>()->GetRaycastTarget();
    }
};

TEST_F(DragLocksTest, TowerDiscLandsOnlyInsideAColumnsDropAreaAndOnlyTopDiscsCanBeDragged) {
    auto* lock = MakeFlat<LockHanoiTowerBase>(kTower);
    ASSERT_TRUE(lock);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << engine::Log::Texts(engine::LogLevel::Error);
    HanoiTowerPart* top = Disc(*lock, 1);
    DropOn(*top, {75.f, 0.f});  // between columns 1 and 2
    EXPECT_EQ(lock->Columns(), "0 1||");
    DropOn(*top, {0.f, 80.f});  // above column 1's area (it reaches 75 up)
    EXPECT_EQ(lock->Columns(), "0 1||");
    DropOn(*top, {0.f, 70.f});
    EXPECT_EQ(lock->Columns(), "0|1|");
    EXPECT_EQ(&top->Owner().Parent()->Rect(), &lock->m_Infos[1].m_VerticalLayout->Rect());
    EXPECT_TRUE(Clickable(*Disc(*lock, 0)));  // the new top of column 0
    DropOn(*Disc(*lock, 0), {150.f, 0.f});
    DropOn(*top, {150.f, 0.f});
    EXPECT_EQ(lock->Columns(), "||0 1");
    EXPECT_FALSE(Clickable(*Disc(*lock, 0)));
    EXPECT_FALSE(Clickable(*top));  // open: no more drags
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_EQ(top->Owner().SiblingIndex(), 0);  // the top disc is the column's first child
}

TEST_F(DragLocksTest, TowerDropAreasFollowThePopupAfterItMoved) {
    auto* lock = MakeFlat<LockHanoiTowerBase>(kTower);
    lock->Owner().Rect().SetAnchoredPosition({0.f, 200.f});  // moved after set-up
    HanoiTowerPart* top = Disc(*lock, 1);
    DropOn(*top, {150.f, 200.f});
    EXPECT_EQ(lock->Columns(), "0||1");
    DropOn(*top, {0.f, 0.f});  // where column 1 stood at set-up: nothing there now
    EXPECT_EQ(lock->Columns(), "0||1");
}

TEST_F(DragLocksTest, TowerSameDiscsInAnotherOrderStayShutAndTheRestoredTowerStandsBottomLowest) {
    auto* lock = MakeFlat<LockHanoiTowerBase>(kTower);
    DropOn(*Disc(*lock, 1), {0.f, 0.f});
    DropOn(*Disc(*lock, 1), {150.f, 0.f});
    DropOn(*Disc(*lock, 0), {150.f, 0.f});  // 1 under 0
    EXPECT_EQ(lock->Columns(), "||1 0");
    EXPECT_FALSE(lock->IsLockOpend());

    GameDataManager::SaveOperationData("OpenLock");
    auto* open = MakeFlat<LockHanoiTowerBase>(kTower);
    EXPECT_TRUE(open->IsLockOpend());
    engine::SceneObject* column = open->m_Infos[2].m_VerticalLayout.Get();
    ASSERT_EQ(column->ChildCount(), 2u);
    EXPECT_EQ(column->Child(0)->Name(), "D1");  // first child is drawn on top
    EXPECT_EQ(column->Child(1)->Name(), "D0");
}

// Two pieces, place of piece N at (N*100, 0), loose at (0, -100); items "Part1" and "Part2".
std::string Jigsaw(bool needSetAll) {
    std::string pieces;
    for (int n = 1; n <= 2; ++n)
        pieces += std::string(n > 1 ? "," : "") + R"({"name": "P)" + std::to_string(n) +
                  R"(", "rect": {"pos": [0, -100], "size": [40, 40]}, "components": [{"type": "Image"},
                   {"type": "JigsawPart", "m_Controller": "@:LockJigsawBase", "m_RegionPos": [)" +
                  std::to_string(n * 100) + R"(, 0]}]})";
    return std::string(
               R"({"name": "Lock", "components": [{"type": "LockJigsawBase", "m_OpreationName": "OpenLock",
      "m_PartName": "Part", "m_NeedSetAll": )") +
           (needSetAll ? "true" : "false") + R"(, "m_Parts": ["@P1:JigsawPart", "@P2:JigsawPart"]}],
      "children": [)" +
           pieces + "]}";
}

TEST_F(DragLocksTest, JigsawPieceCompletesWithinTenUnitsAndTheLastOneOpensTheLock) {
    auto* lock = MakeFlat<LockJigsawBase>(Jigsaw(false));
    ASSERT_TRUE(lock);
    JigsawPart* one = lock->m_Parts[0].Get();
    JigsawPart* two = lock->m_Parts[1].Get();
    Drag(*one, {110.5f, 100.f});  // 10.5 off in x
    EXPECT_FALSE(one->m_Complete);
    const std::string* saved = GameDataManager::m_MissionDic.Find("LockP1PosX");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "110.5");
    Drag(*one, {-0.5f, 10.f});  // now (110, 10): 10 off in both
    EXPECT_TRUE(one->m_Complete);
    EXPECT_FALSE(lock->IsLockOpend());
    Drag(*two, {195.f, 95.f});
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
}

TEST_F(DragLocksTest, JigsawPiecesArePutOnTheBoardFromTheBagAndFoundAsLeft) {
    auto* lock = MakeFlat<LockJigsawBase>(Jigsaw(true));
    lock->m_PartName = "Stone";  // "Stone" is an item whose remainder is not a number
    BagItem* item = m_Bag->GetItemByName("Stone", false, true);
    item->Btn_ItemClick();
    engine::Log::Clear();
    lock->Btn_SetPart();
    EXPECT_TRUE(engine::Log::Contains("names no piece"));
    EXPECT_TRUE(m_Bag->HasItem("Stone"));
    lock->m_PartName = "Part";  // the selected item is not a piece of this jigsaw: ignored quietly
    engine::Log::Clear();
    lock->Btn_SetPart();
    EXPECT_TRUE(m_Bag->IsSelect("Stone"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);

    // a piece set and dropped loose, the other finished: a new chapter object finds them so
    GameDataManager::SaveOperationData("SetLockP1");
    GameDataManager::SaveMissionData("LockP1PosX", "33.25");
    GameDataManager::SaveMissionData("LockP1PosY", "-7.5");
    GameDataManager::SaveOperationData("LockP2Complete");
    GameDataManager::SaveMissionData("LockP2PosX", "205");
    auto* again = MakeFlat<LockJigsawBase>(Jigsaw(true));
    EXPECT_EQ(again->m_Parts[0]->Rect().AnchoredPosition(), (engine::Vec2{33.25f, -7.5f}));
    EXPECT_EQ(again->m_Parts[1]->Rect().AnchoredPosition(), (engine::Vec2{200.f, 0.f}));
    EXPECT_FALSE(again->IsLockOpend());

    GameDataManager::SaveOperationData("LockP1Complete");  // both finished, the flag lost
    auto* solved = MakeFlat<LockJigsawBase>(Jigsaw(true));
    EXPECT_TRUE(solved->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
}

// A 3 x 3 knob 100 apart starting in the middle (cell 4); path m_Key.
std::string Joystick(const std::string& key) {
    return R"({"name": "Lock", "components": [{"type": "LockRockerBase", "m_OpreationName": "OpenLock",
      "m_Rocker": "@Knob:RockerPart", "m_Key": ")" +
           key + R"("}], "children": [{"name": "Knob", "rect": {"size": [40, 40]},
      "components": [{"type": "Image"}, {"type": "RockerPart", "m_Lock": "@:LockRockerBase"}]}]})";
}

TEST_F(DragLocksTest, JoystickStepsAtFifteenUnitsAndAWrongPathSendsTheKnobBackOnArrival) {
    auto* lock = MakeFlat<LockRockerBase>(Joystick("125"));
    ASSERT_TRUE(lock);
    RockerPart* knob = lock->m_Rocker.Get();
    Drag(*knob, {0.f, 14.f});
    Seconds(1.f);
    EXPECT_EQ(lock->MyKey(), "");
    Drag(*knob, {0.f, 15.f});  // up: cell 1
    Seconds(1.f);
    EXPECT_EQ(lock->MyKey(), "1");
    Drag(*knob, {100.f, 0.f});  // right: cell 2
    Seconds(1.f);
    Drag(*knob, {-100.f, 0.f});  // left: cell 1, the third step is wrong
    EXPECT_EQ(lock->MyKey(), "");
    EXPECT_NE(knob->Rect().AnchoredPosition(), (engine::Vec2{0.f, 0.f}));  // still travelling
    Seconds(1.f);
    EXPECT_EQ(knob->Rect().AnchoredPosition(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(knob->Cell(), 4);
    for (engine::Vec2 step :
         {engine::Vec2{0.f, 100.f}, engine::Vec2{100.f, 0.f}, engine::Vec2{0.f, -100.f}}) {
        Drag(*knob, step);
        Seconds(1.f);
    }
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_EQ(knob->Cell(), 5);
    EXPECT_FALSE(knob->Owner().GetComponent<engine::Image>()->GetRaycastTarget());
}

TEST_F(DragLocksTest, JoystickDataThatCouldNeverOpenIsReported) {
    engine::Log::Clear();
    MakeFlat<LockRockerBase>(Joystick("13"), false);  // 1 and 3 are not neighbours
    EXPECT_TRUE(engine::Log::Contains("the path cannot be walked"));
    engine::Log::Clear();
    MakeFlat<LockRockerBase>(Joystick(""), false);
    EXPECT_TRUE(engine::Log::Contains("m_Key is empty"));
}

}  // namespace
