// The drag parts on a plain scene, fed begin/drag/end events directly (positions in canvas units;
// each part's parent sits at the canvas centre, so they are also the parent's coordinates).
// Locks are stand-ins that record what the parts report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/mission/DragBase.h"
#include "game/mission/DragBroom.h"
#include "game/mission/HanoiTowerLockLink.h"
#include "game/mission/HanoiTowerPart.h"
#include "game/mission/JigsawLockLink.h"
#include "game/mission/JigsawPart.h"
#include "game/mission/MagnifierBase.h"
#include "game/mission/RockerLockLink.h"
#include "game/mission/RockerPart.h"
#include "tests/game_mission/ChapterFixture.h"

// These tests place parts under one board object, set their public fields, then call the drag
// handlers directly and compare positions, raycast flags and saved data. The fake locks implement
// the link interfaces and just record the calls, so what a part reports can be checked without
// real lock rules. Fields and saved values go in before Init, because Init works out keys, limits
// and restored places from them. Movement that follows a drop takes time, so a test lets seconds
// pass before it reads a resting position.
class FakeJigsawLock : public engine::Component, public JigsawLockLink {
    KEYHOLE_COMPONENT(FakeJigsawLock)

public:
    bool NeedSetAll() const override { return m_NeedSetAll; }
    void ChargeCorrect() override { ++m_Checks; }
    // When true, a piece without its own saved flag, "Set" followed by its key name, counts as not
    // yet on the board and Init leaves it as built.
    bool m_NeedSetAll = false;
    // Counts the checks asked for. A drop asks for one whether or not the piece snapped, so the
    // lock cannot read a call as success.
    int m_Checks = 0;
};
KEYHOLE_REGISTER(FakeJigsawLock) {}

class FakeTowerLock : public engine::Component, public HanoiTowerLockLink {
    KEYHOLE_COMPONENT(FakeTowerLock)

public:
    void ChargeMove(HanoiTowerPart& part) override {
        // Sampled inside the call because the disc clears the flag again before its drag handler
        // returns; a later look would miss it. Make adds no LayoutElement, so this relies on the
        // disc having one by the time it reports.
        m_IgnoredDuringCheck = part.GetComponent<engine::LayoutElement>()->m_IgnoreLayout;
        ++m_Moves;
    }
    bool m_IgnoredDuringCheck = false;
    int m_Moves = 0;
};
KEYHOLE_REGISTER(FakeTowerLock) {}

class FakeRockerLock : public engine::Component, public RockerLockLink {
    KEYHOLE_COMPONENT(FakeRockerLock)

public:
    // The tween is left alone, so the knob's own movement runs unchanged. Keeping the keys in a
    // list lets a test check the count, the order and the values in one comparison.
    void AddMyKey(int Key, engine::Tween&) override { m_Keys.push_back(Key); }
    std::vector<int> m_Keys;
};
KEYHOLE_REGISTER(FakeRockerLock) {}

namespace {

class DragPartsTest : public ChapterFixture {
protected:
    engine::SceneObject* Board() {
        // Made on first use and then shared, so parts, locks and loose objects in one test are
        // siblings and their anchored positions can be compared directly. Each test has its own
        // fixture object and so starts without a board.
        if (!m_Board)
            m_Board = m_Root->m_MissionPanel->CreateChild("Board");
        return m_Board;
    }
    // Builds an object on the board and returns its new component. Locks pass false for withImage,
    // as they draw nothing and take no presses; parts need the Image because the tests read its
    // raycast flag and alpha.
    template <class T>
    T* Make(const char* name, engine::Vec2 pos, bool withImage = true) {
        engine::SceneObject* object = Board()->CreateChild(name);
        object->Rect().SetAnchoredPosition(pos);
        object->Rect().SetSizeDelta({40.f, 40.f});
        if (withImage)
            object->AddComponent<engine::Image>();
        // Added last, so the position, size and Image are already in place when the component is
        // attached.
        return object->AddComponent<T>();
    }
    static engine::PointerEventData At(engine::Vec2 p) {
        engine::PointerEventData data;
        // The press point equals the current point even in the middle of a drag. A part therefore
        // has to remember its grip from OnBeginDrag; taking it from a later event would give an
        // offset of zero.
        data.position = data.pressPosition = p;
        return data;
    }
    // Grabs the part at its own position, drags by `by` in one move, drops.
    static void Drag(DragBase& part, engine::Vec2 by) {
        // Read before the first event, since dragging changes it. Gripping the part at its own
        // position makes the grip offset zero, so without limits it lands exactly at from + by.
        const engine::Vec2 from = part.Rect().AnchoredPosition();
        part.OnBeginDrag(At(from));
        part.OnDrag(At(from + by));
        part.OnEndDrag(At(from + by));
    }
    engine::Vec2 Pos(const engine::Component& c) const { return c.Rect().AnchoredPosition(); }

    engine::SceneObject* m_Board = nullptr;
};

TEST_F(DragPartsTest, DragStopsAtTheBoundsAndKeepsTheGripPoint) {
    auto* part = Make<DragBase>("Part", {0.f, 0.f});
    part->m_Min = {-50.f, -20.f};
    part->m_Max = {50.f, 20.f};
    part->OnBeginDrag(At({10.f, 5.f}));  // gripped 10 right of and 5 above its centre
    // Less the grip offset the target is (190, -105), and each axis is then clamped on its own to
    // 50 and -20.
    part->OnDrag(At({200.f, -100.f}));
    EXPECT_EQ(Pos(*part), (engine::Vec2{50.f, -20.f}));
    // (30, 15) less the grip (10, 5) gives (20, 10). Had the clamped move above shifted the stored
    // grip, the piece would come back in the wrong place.
    part->OnDrag(At({30.f, 15.f}));  // the finger comes back: the same grip point
    EXPECT_EQ(Pos(*part), (engine::Vec2{20.f, 10.f}));
}

TEST_F(DragPartsTest, JigsawPieceSnapsWithinItsToleranceAndSavesWhereItWasDropped) {
    struct Case {
        engine::Vec2 drop;
        bool snaps;
    };
    // The tolerance is 10 on each axis, limit included. (110, 60) is 10 off both ways and snaps
    // although it is about 14 away in a straight line; 10.5 off on a single axis is enough to
    // fail.
    const Case cases[] = {
        {{110.f, 60.f}, true}, {{90.f, 40.f}, true}, {{110.5f, 50.f}, false}, {{100.f, 39.5f}, false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        const std::string name = "Piece" + std::to_string(index++);
        // The lock's name is part of the piece's key, as in "LockPiece0Piece0". New names per case
        // keep one case's saved values from being restored by the next.
        auto* lock = Make<FakeJigsawLock>(("Lock" + name).c_str(), {}, false);
        auto* piece = Make<JigsawPart>(name.c_str(), {0.f, 0.f});
        piece->m_Controller = lock;
        piece->m_RegionPos = {100.f, 50.f};
        piece->Init();
        // Fatal on a mismatch, because the saved values below are looked up through this key.
        ASSERT_EQ(piece->KeyName(), "Lock" + name + name);
        Drag(*piece, c.drop);
        EXPECT_EQ(lock->m_Checks, 1);
        EXPECT_EQ(piece->m_Complete, c.snaps);
        EXPECT_EQ(GameDataManager::GetOpreationData(piece->KeyName() + "Complete"), c.snaps);
        // The drop point is what gets saved, even for a piece that snaps, so the first case stores
        // 110 and not 100. The default of 0 cannot hide a missing value, as no drop has a zero
        // coordinate.
        EXPECT_FLOAT_EQ(GameDataManager::GetMissionData(piece->KeyName() + "PosX", 0.f), c.drop.x);
        EXPECT_FLOAT_EQ(GameDataManager::GetMissionData(piece->KeyName() + "PosY", 0.f), c.drop.y);
        // Gives the snap time to finish; before that the piece may still be on its way to
        // m_RegionPos.
        Seconds(0.2f);
        EXPECT_EQ(Pos(*piece), c.snaps ? piece->m_RegionPos : c.drop);
        // A snapped piece stops taking presses, so it cannot be picked up again, while a loose one
        // can.
        EXPECT_EQ(piece->GetComponent<engine::Image>()->GetRaycastTarget(), !c.snaps);
    }
}

TEST_F(DragPartsTest, JigsawPieceRestoresItsPlaceOrWaitsForTheBoard) {
    auto* lock = Make<FakeJigsawLock>("Lock", {}, false);
    auto* done = Make<JigsawPart>("Done", {0.f, 0.f});
    auto* loose = Make<JigsawPart>("Loose", {0.f, 0.f});
    auto* unset = Make<JigsawPart>("Unset", {5.f, 5.f});
    for (JigsawPart* p : {done, loose, unset}) {
        p->m_Controller = lock;
        p->m_RegionPos = {100.f, 50.f};
    }
    // Dropped 8 off and snapped before the restart; the saved point is the drop.
    GameDataManager::SaveOperationData("LockDoneComplete");
    // Differs from m_RegionPos on purpose: the position check then shows that the Complete flag
    // outranks the saved point.
    GameDataManager::SaveMissionData("LockDonePosX", "108");
    GameDataManager::SaveMissionData("LockDonePosY", "42");
    GameDataManager::SaveMissionData("LockLoosePosX", "-30.5");
    GameDataManager::SaveMissionData("LockLoosePosY", "12");
    GameDataManager::SaveMissionData("LockUnsetPosX", "70");
    // Made see-through before Init, so the alpha check at the end can tell that Init did not touch
    // this piece.
    unset->GetComponent<engine::Image>()->SetAlpha(0.f);
    lock->m_NeedSetAll = true;
    // Of the three pieces only this one gets its set flag. Done has its Complete flag instead, and
    // Unset has neither, so its saved x of 70 must stay unused.
    GameDataManager::SaveOperationData("SetLockLoose");
    for (JigsawPart* p : {done, loose, unset}) p->Init();

    EXPECT_TRUE(done->m_Complete);
    EXPECT_EQ(Pos(*done), (engine::Vec2{100.f, 50.f}));
    EXPECT_FALSE(done->GetComponent<engine::Image>()->GetRaycastTarget());
    EXPECT_EQ(Pos(*loose), (engine::Vec2{-30.5f, 12.f}));
    EXPECT_TRUE(loose->GetComponent<engine::Image>()->GetRaycastTarget());
    EXPECT_FLOAT_EQ(loose->GetComponent<engine::Image>()->GetAlpha(), 1.f);
    // Not on the board yet: left as built, its saved point not applied.
    EXPECT_EQ(Pos(*unset), (engine::Vec2{5.f, 5.f}));
    EXPECT_FLOAT_EQ(unset->GetComponent<engine::Image>()->GetAlpha(), 0.f);
}

// A saved point outside the limits is pulled back to the nearest allowed one, axis by axis: (10,
// 9000) becomes (10, 100), with x untouched. Without this a piece could come back where the player
// cannot reach it.
TEST_F(DragPartsTest, JigsawPieceRestoresInsideItsDragBounds) {
    struct Case {
        const char* what;
        const char* x;
        const char* y;
        engine::Vec2 at;
    };
    const Case cases[] = {
        {"in bounds", "-30.5", "12", {-30.5f, 12.f}},
        {"beyond the right edge", "5000", "0", {200.f, 0.f}},
        {"beyond the left edge", "-5000", "0", {-200.f, 0.f}},
        {"above the top", "10", "9000", {10.f, 100.f}},
        {"below the bottom", "10", "-9000", {10.f, -100.f}},
    };
    auto* lock = Make<FakeJigsawLock>("Lock", {}, false);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Piece" + std::to_string(index++);
        auto* piece = Make<JigsawPart>(name.c_str(), {0.f, 0.f});
        piece->m_Controller = lock;
        piece->m_RegionPos = {100.f, 50.f};
        // Set before Init, which applies the limits while restoring.
        piece->m_Min = {-200.f, -100.f};
        piece->m_Max = {200.f, 100.f};
        GameDataManager::SaveMissionData("Lock" + name + "PosX", c.x);
        GameDataManager::SaveMissionData("Lock" + name + "PosY", c.y);
        piece->Init();
        EXPECT_EQ(Pos(*piece), c.at);
    }
}

TEST_F(DragPartsTest, JoystickStepsOneCellPastFifteenPercentAndReportsItsCell) {
    struct Case {
        const char* what;
        // The step threshold is 15 % of the 100 unit cell, limit included, so 14 returns and 15
        // steps. At (40, 40) the axes tie and vertical wins. However long the drag, the knob moves
        // one cell at most, as 300 shows.
        engine::Vec2 drag;
        engine::Vec2 rest;  // where the knob ends, relative to its start
        // Cells are numbered row times columns plus column, with row 0 at the top: the middle is 1
        // x 3 + 1 = 4, right is 5, up is 1 and down is 7. Empty means that a knob snapping back
        // reports nothing.
        std::vector<int> keys;
    };
    // From the middle of a 3 x 3 grid, cells 100 apart.
    const Case cases[] = {
        {"14 right snaps back", {14.f, 0.f}, {0.f, 0.f}, {}},
        {"15 right steps", {15.f, 0.f}, {100.f, 0.f}, {5}},
        {"diagonal is vertical", {40.f, 40.f}, {0.f, 100.f}, {1}},
        {"down a row", {0.f, -60.f}, {0.f, -100.f}, {7}},
        {"beyond a cell stops at the next", {300.f, 0.f}, {100.f, 0.f}, {5}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* lock = Make<FakeRockerLock>(("Lock" + std::to_string(index)).c_str(), {}, false);
        auto* knob = Make<RockerPart>(("Knob" + std::to_string(index++)).c_str(), {0.f, 0.f});
        knob->m_Lock = lock;
        // No grid fields are set here, so the 3 x 3 grid and the middle start come from the part's
        // defaults.
        knob->Init();
        Drag(*knob, c.drag);
        // Switched off as soon as the knob is released, snap back included, so it cannot be
        // grabbed while moving; it must be on again once the knob rests.
        EXPECT_FALSE(knob->GetComponent<engine::Image>()->GetRaycastTarget());  // moving
        Seconds(1.f);
        EXPECT_EQ(Pos(*knob), c.rest);
        EXPECT_EQ(lock->m_Keys, c.keys);
        EXPECT_TRUE(knob->GetComponent<engine::Image>()->GetRaycastTarget());
    }
}

TEST_F(DragPartsTest, JoystickLocksToOneAxisAndStopsAtTheGridEdge) {
    auto* lock = Make<FakeRockerLock>("Lock", {}, false);
    auto* knob = Make<RockerPart>("Knob", {0.f, 0.f});
    knob->m_Lock = lock;
    knob->m_RowCount = 2;
    knob->m_ColCount = 4;
    knob->m_NowRowIndex = 0;
    // Set before Init. With four columns numbered from 0 this is the last one, so there is no cell
    // to the right and none above.
    knob->m_NowColIndex = 3;  // top right
    knob->Init();
    knob->OnBeginDrag(At({0.f, 0.f}));
    knob->OnDrag(At({10.f, -5.f}));                    // under the threshold: free
    EXPECT_EQ(Pos(*knob), (engine::Vec2{0.f, -5.f}));  // the right edge holds x
    knob->OnDrag(At({-20.f, -5.f}));                   // past it: horizontal, y put back
    EXPECT_EQ(Pos(*knob), (engine::Vec2{-20.f, 0.f}));
    knob->OnDrag(At({60.f, 0.f}));
    knob->OnEndDrag(At({60.f, 0.f}));  // nothing to the right: snaps back
    // The knob has to be at rest again before the next drag, because Drag starts from its current
    // position.
    Seconds(0.5f);
    EXPECT_TRUE(lock->m_Keys.empty());
    Drag(*knob, {0.f, -30.f});  // down to row 1, column 3: cell 4 x 1 + 3 on a 2 x 4 grid
    Seconds(1.f);
    // A single key also proves that the failed move to the right reported nothing.
    EXPECT_EQ(lock->m_Keys, std::vector<int>{7});
    // Puts back both the position and the cell index, 0 x 4 + 3 = 3, at once: no time passes
    // before the checks.
    knob->ResetRocker();
    EXPECT_EQ(Pos(*knob), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(knob->Cell(), 3);
}

TEST_F(DragPartsTest, BroomCatchesTheKnifeOnlyWithinFiftyAndFadesAfterALowDrop) {
    engine::SceneObject* knife = Board()->CreateChild("Knife");
    knife->Rect().SetAnchoredPosition({100.f, 0.f});
    auto* broom = Make<DragBroom>("Broom", {0.f, 0.f});
    // The knife is a sibling of the broom and not its child, so it follows only because the broom
    // moves it once caught.
    broom->m_KnifeTrans = knife;
    broom->OnBeginDrag(At({0.f, 0.f}));
    broom->OnDrag(At({50.f, 0.f}));  // exactly 50 away: not caught
    EXPECT_FALSE(broom->HasKnife());
    // The gap is now 49, and the catch needs less than 50.
    broom->OnDrag(At({51.f, 0.f}));
    EXPECT_TRUE(broom->HasKnife());
    broom->OnDrag(At({20.f, -5.f}));
    EXPECT_EQ(knife->Rect().AnchoredPosition(), (engine::Vec2{20.f, -5.f}));  // pulled along
    broom->OnEndDrag(At({20.f, -5.f}));                                       // not low enough
    // As long as the wait after the low drop below, so a fade started wrongly here would show in
    // the alpha.
    Seconds(1.1f);
    auto* image = broom->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.f);
    // Drag counts from the broom's current place: 20 further down from y -5 gives y -25, low
    // enough for the fade. Presses stop at once, while the alpha needs the wait to reach 0.
    Drag(*broom, {0.f, -20.f});
    EXPECT_FALSE(image->GetRaycastTarget());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.f);
}

TEST_F(DragPartsTest, TowerDiscLeavesTheLayoutWhileTheLockDecides) {
    auto* lock = Make<FakeTowerLock>("Tower", {}, false);
    auto* disc = Make<HanoiTowerPart>("Disc", {0.f, 0.f});
    disc->m_Lock = lock;
    Drag(*disc, {80.f, 0.f});
    EXPECT_EQ(lock->m_Moves, 1);
    // The disc is out of the layout while the lock decides and back in it afterwards, so the
    // layout places it again wherever it ends up.
    EXPECT_TRUE(lock->m_IgnoredDuringCheck);
    EXPECT_FALSE(disc->GetComponent<engine::LayoutElement>()->m_IgnoreLayout);
}

TEST_F(DragPartsTest, MagnifierMovesThePictureTheOtherWayWithinItsCover) {
    engine::SceneObject* mask = Board()->CreateChild("Mask");
    mask->Rect().SetSizeDelta({100.f, 100.f});
    engine::SceneObject* big = mask->CreateChild("Big");
    big->Rect().SetSizeDelta({500.f, 300.f});
    engine::SceneObject* lensObject = Board()->CreateChild("Lens");
    lensObject->Rect().SetAnchoredPosition({10.f, 0.f});
    auto* lens = lensObject->AddComponent<MagnifierBase>();
    lens->m_MaskTrans = mask;
    lens->m_BigPicTrans = big;
    lens->m_PixelRate = {2.f, 4.f};
    lens->Init();
    // The picture can slide half of its extra size, (500 - 100) / 2 = 200 across and (300 - 100) /
    // 2 = 100 up or down. Divided by the pixel rates 2 and 4 that lets the lens move 100 and 25
    // from its rest point (10, 0).
    EXPECT_EQ(lens->m_Max, (engine::Vec2{110.f, 25.f}));
    EXPECT_EQ(lens->m_Min, (engine::Vec2{-90.f, -25.f}));
    lens->OnBeginDrag(At({10.f, 0.f}));
    lens->OnDrag(At({40.f, 100.f}));
    EXPECT_EQ(Pos(*lens), (engine::Vec2{40.f, 25.f}));
    EXPECT_EQ(mask->Rect().AnchoredPosition(), (engine::Vec2{40.f, 25.f}));
    // The picture moves against the lens, by the lens's way from rest times the pixel rate: -(40 -
    // 10) x 2 = -60 and -25 x 4 = -100. At -100 its edge just meets the mask's edge.
    EXPECT_EQ(big->Rect().AnchoredPosition(), (engine::Vec2{-60.f, -100.f}));
    // A picture narrower than its mask cannot move sideways: the lens stays on its rest x.
    big->Rect().SetSizeDelta({80.f, 300.f});
    // Init takes the current position as the rest point, so the lens goes back first; otherwise
    // its limits would be centred on (40, 25).
    lensObject->Rect().SetAnchoredPosition({10.f, 0.f});
    lens->Init();
    lens->OnBeginDrag(At({10.f, 0.f}));
    lens->OnDrag(At({60.f, 0.f}));
    EXPECT_EQ(Pos(*lens), (engine::Vec2{10.f, 0.f}));
}

}  // namespace
