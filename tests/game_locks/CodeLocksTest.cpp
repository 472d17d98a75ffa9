// The eight code locks: the cycling family (wheels, strips, dials, rings, stepping pieces), the
// click sequence, the tile selection and the swap, each driven through its trigger buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/locks/LockClickBase.h"
#include "game/locks/LockMoveBase.h"
#include "game/locks/LockRotateBase.h"
#include "game/locks/LockSelectBase.h"
#include "game/locks/LockSliderText.h"
#include "game/locks/LockSpriteBase.h"
#include "game/locks/LockSwapBase.h"
#include "game/locks/LockTextBase.h"
#include "tests/game_locks/LockFixture.h"

namespace {

const std::string kTexts = R"({"name": "W0", "components": [{"type": "Text", "m_Text": "0"}]},
                              {"name": "W1", "components": [{"type": "Text", "m_Text": "0"}]})";
const std::string kStrips = R"({"name": "S0"}, {"name": "S1"})";
const std::string kPieces =
    R"({"name": "P0", "rect": {"pos": [10, 20]}}, {"name": "P1", "rect": {"pos": [0, 0]}})";

// Two wheels, key [2, 1], for every kind that opens at once on the matching click.
struct CyclingCase {
    const char* kind;
    std::string fields;
    std::string children;
    std::vector<int> clicks;
    int opensAt;  // 1-based click, 0 = still closed after all
};

class CyclingLocksTest : public LockFixture, public ::testing::WithParamInterface<CyclingCase> {};

TEST_P(CyclingLocksTest, OpensOnTheClickThatMakesEveryWheelMatch) {
    const CyclingCase& c = GetParam();
    // Make without a type argument gives a LockBase pointer, so one body drives all five kinds;
    // the kind is chosen by the type name in the JSON.
    LockBase* lock = Make(LockJson(c.kind, "\"m_Key\": [2, 1], " + c.fields, 2, c.children));
    ASSERT_TRUE(lock);
    EXPECT_EQ(PressAll(*lock, c.clicks), c.opensAt);
    EXPECT_EQ(GameDataManager::GetOpreationData("OpenLock"), c.opensAt != 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << engine::Log::Texts(engine::LogLevel::Error);
}

const std::string kTextFields = R"("m_Texts": ["@W0:Text", "@W1:Text"])";
// Three entries make a cycle of three even though each is null: the count comes from the list's
// length.
const std::string kSpriteFields = R"("m_Sprites": [null, null, null])";
const std::string kSliderFields = R"("m_ContentTrans": ["@S0", "@S1"], "m_ItemSpace": 40)";
const std::string kMoveFields = R"("m_MoveTrans": ["@P0", "@P1"], "m_MaxKey": 3, "m_Distance": [5, 0])";

// Each click adds one to its wheel, and the count wraps at the kind's cycle length. {0, 0, 0, 1,
// 0, 0} on three pictures takes wheel 0 through 1, 2, 0, then wheel 1 to 1, then wheel 0 to 1 and
// 2, so [2, 1] is met on click 6. The longer sprite case carries on after opening and still
// expects 3, the click that opened.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CyclingLocksTest,
    ::testing::Values(
        // ten clicks bring a wheel back to 0, so this never matches wheel 0 = 2 at the end
        CyclingCase{"LockTextBase", kTextFields, kTexts, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0},
        CyclingCase{"LockTextBase", kTextFields, kTexts, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 13},
        // the last wheel to match may be the first one changed
        CyclingCase{"LockTextBase", kTextFields, kTexts, {0, 1, 0}, 3},
        CyclingCase{"LockSpriteBase", kSpriteFields, "", {1, 0, 0}, 3},
        CyclingCase{"LockSpriteBase", kSpriteFields, "", {1, 0, 0, 0, 0, 0}, 3},
        CyclingCase{"LockSpriteBase", kSpriteFields, "", {0, 0, 0, 1, 0, 0}, 6},  // three pictures wrap
        CyclingCase{"LockRotateBase", "\"m_MaxKey\": 4", "", {1, 0, 0}, 3},
        CyclingCase{"LockRotateBase", "\"m_MaxKey\": 4", "", {0, 0, 0, 0, 1}, 0},
        CyclingCase{"LockMoveBase", kMoveFields, kPieces, {0, 0, 1}, 3},
        CyclingCase{"LockMoveBase", kMoveFields, kPieces, {0, 0, 0, 1}, 0},
        CyclingCase{"LockSliderText", kSliderFields, kStrips, {0, 0, 1}, 3}));

class CodeLocksTest : public LockFixture {};

TEST_F(CodeLocksTest, WheelTextsAndDialPicturesFollowTheCountAndShowTheKeyWhenRestored) {
    auto* wheels =
        Make<LockTextBase>(LockJson("LockTextBase", "\"m_Key\": [2, 1], " + kTextFields, 2, kTexts));
    // Eleven clicks on a wheel of ten digits leave it at 11 - 10 = 1. It passes 2 on the way
    // without opening, since the second wheel is still at 0.
    for (int i = 0; i < 11; ++i) Press(*wheels, 0);
    EXPECT_EQ(Get<engine::Text>(*wheels, "W0")->GetText(), "1");
    EXPECT_EQ(wheels->MyKey(), (std::vector<int>{1, 0}));

    GameDataManager::SaveOperationData("OpenLock2");
    auto* restored =
        Make<LockTextBase>(LockJson("LockTextBase", "\"m_Key\": [7, 4], " + kTextFields, 2, kTexts, "Lock2"));
    EXPECT_TRUE(restored->IsLockOpend());
    EXPECT_EQ(Get<engine::Text>(*restored, "W0")->GetText(), "7");
    EXPECT_EQ(Get<engine::Text>(*restored, "W1")->GetText(), "4");
}

TEST_F(CodeLocksTest, AHalfEnteredCodeSurvivesClosingAndReopeningThePopup) {
    auto* wheels =
        Make<LockTextBase>(LockJson("LockTextBase", "\"m_Key\": [2, 1], " + kTextFields, 2, kTexts));
    m_Missions->OpenPop(wheels);
    Frames(1);
    Press(*wheels, 0);
    Press(*wheels, 0);  // the first wheel at 2, the second not touched yet
    m_Missions->ClosePop();
    Frames(2);
    ASSERT_FALSE(wheels->Owner().ActiveSelf());
    m_Missions->OpenPop(wheels);
    Frames(2);
    EXPECT_EQ(wheels->MyKey(), (std::vector<int>{2, 0}));
    EXPECT_EQ(Get<engine::Text>(*wheels, "W0")->GetText(), "2");
    Press(*wheels, 1);  // finishing the entry opens it
    EXPECT_TRUE(wheels->IsLockOpend());
}

TEST_F(CodeLocksTest, StripOpensWhenItsMoveCompletesAndNotOnACodeChangedDuringTheMove) {
    auto* lock =
        Make<LockSliderText>(LockJson("LockSliderText", "\"m_Key\": [1, 0], " + kSliderFields, 2, kStrips));
    Press(*lock, 0);  // the code is right now, but the strip is still moving
    EXPECT_FALSE(lock->IsLockOpend());
    Frames(3);
    EXPECT_FALSE(lock->IsLockOpend());
    Press(*lock, 1);  // changed inside the 0.1 s move: wrong again
    // When the move ends the code is read as it stands then, [1, 1], and not as it stood at the
    // click that made it right.
    Frames(12);
    EXPECT_FALSE(lock->IsLockOpend());
    EXPECT_FLOAT_EQ(Child(*lock, "S0").Rect().AnchoredPosition().y, 40.f);
    EXPECT_FLOAT_EQ(Child(*lock, "S1").Rect().AnchoredPosition().y, 40.f);

    // Wheel 1 is at 1, so nine more clicks make 10, which wraps to 0 and restores [1, 0]. No
    // frames run between them, so each later click lands inside the move before it, and the strip
    // still has to end at 0, not at 400.
    for (int i = 0; i < 9; ++i) Press(*lock, 1);  // the last digit slides back to 0
    EXPECT_FALSE(lock->IsLockOpend());
    Frames(6);
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_FLOAT_EQ(Child(*lock, "S1").Rect().AnchoredPosition().y, 0.f);
}

TEST_F(CodeLocksTest, RingTurnsOneStepPerClickAndQuickClicksEndOnWholeSteps) {
    auto* lock = Make<LockRotateBase>(LockJson("LockRotateBase", "\"m_Key\": [3], \"m_MaxKey\": 4", 1));
    engine::SceneObject& ring = Child(*lock, "T0");
    // A ring with four positions turns 360 / 4 = 90 degrees a step, and the minus sign is the
    // direction.
    EXPECT_EQ(lock->Power(), -90);
    Press(*lock, 0);
    Frames(12);
    EXPECT_FLOAT_EQ(ring.Rect().LocalRotation(), -90.f);
    Press(*lock, 0);
    Frames(2);
    // The third step must start from the full -180, not from the angle reached after two frames,
    // or the ring would stop short of 3 * -90 = -270.
    Press(*lock, 0);  // inside the running step
    Frames(12);
    EXPECT_FLOAT_EQ(ring.Rect().LocalRotation(), -270.f);
    EXPECT_TRUE(lock->IsLockOpend());

    auto* again =
        Make<LockRotateBase>(LockJson("LockRotateBase", "\"m_Key\": [2], \"m_MaxKey\": 4", 1, "", "Lock2"));
    engine::SceneObject& ring2 = Child(*again, "T0");
    // The key 2 is met on the second click, and the other two must not turn the ring further: its
    // angle is checked at the end of the test, after many more frames, and is still -180.
    EXPECT_EQ(PressAll(*again, {0, 0, 0, 0}), 2);
    auto* round =
        Make<LockRotateBase>(LockJson("LockRotateBase", "\"m_Key\": [0], \"m_MaxKey\": 4", 1, "", "Lock3"));
    engine::SceneObject& ring3 = Child(*round, "T0");
    for (int i = 0; i < 4; ++i) {
        Press(*round, 0);
        Frames(12);
    }
    EXPECT_TRUE(round->IsLockOpend());  // back at 0 on the fourth click
    EXPECT_EQ(round->MyKey(), std::vector<int>{0});
    EXPECT_NEAR(std::fmod(ring3.Rect().LocalRotation(), 360.f), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(ring2.Rect().LocalRotation(), -180.f);
}

TEST_F(CodeLocksTest, RestoredRingsAndPiecesStandAtTheKeyFromTheirEditorPlaces) {
    GameDataManager::SaveOperationData("OpenLock");
    GameDataManager::SaveOperationData("OpenLock2");
    auto* ring = Make<LockRotateBase>(
        R"({"name": "Lock", "components": [{"type": "LockRotateBase", "m_OpreationName": "OpenLock",
            "m_Triggers": ["@T0:Image"], "m_Key": [2], "m_MaxKey": 7}],
            "children": [{"name": "T0", "rect": {"rot": 10}, "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    // 360 / 7 is about 51.4, but the step is the whole number 51, so two steps are 102 and the
    // ring stands at 10 - 102 = -92. A fractional step would give about -92.9 and fail.
    EXPECT_FLOAT_EQ(Child(*ring, "T0").Rect().LocalRotation(), 10.f - 102.f);
    auto* move = Make<LockMoveBase>(
        LockJson("LockMoveBase", "\"m_Key\": [2, 1], " + kMoveFields, 2, kPieces, "Lock2"));
    // Places are counted from where the editor put each piece: (10, 20) + 2 * (5, 0) for P0 and
    // (0, 0) + 1 * (5, 0) for P1.
    EXPECT_EQ(Child(*move, "P0").Rect().AnchoredPosition(), (engine::Vec2{20.f, 20.f}));
    EXPECT_EQ(Child(*move, "P1").Rect().AnchoredPosition(), (engine::Vec2{5.f, 0.f}));
    EXPECT_FALSE(Get<engine::Image>(*move, "T0")->GetRaycastTarget());
}

TEST_F(CodeLocksTest, PiecesStepFromTheirEditorPlaceAndWrapBack) {
    auto* lock =
        Make<LockMoveBase>(LockJson("LockMoveBase", "\"m_Key\": [2, 2], " + kMoveFields, 2, kPieces));
    engine::SceneObject& piece = Child(*lock, "P0");
    // The third click takes the count from 2 to 0, as m_MaxKey is 3, and the piece returns to (10,
    // 20). The second piece stays at 0, so the key [2, 2] is not met while this runs.
    const std::vector<engine::Vec2> expected{{15, 20}, {20, 20}, {10, 20}};
    for (const engine::Vec2& at : expected) {
        Press(*lock, 0);
        Frames(12);
        EXPECT_EQ(piece.Rect().AnchoredPosition(), at);
    }
}

struct ClickCase {
    std::string key;
    int triggers;
    std::vector<int> clicks;
    bool opens;
    bool flashes;  // the last click ended a wrong entry
};

class ClickSequenceTest : public LockFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSequenceTest, OpensOnTheSequenceOtherwiseFlashesAndStartsAgain) {
    const ClickCase& c = GetParam();
    // m_Key is a quoted string for this kind, not a number array: the clicked indexes are joined
    // as text and compared with it.
    auto* lock = Make<LockClickBase>(LockJson("LockClickBase", "\"m_Key\": \"" + c.key + "\"", c.triggers));
    for (int index : c.clicks) Press(*lock, index);
    EXPECT_EQ(lock->IsLockOpend(), c.opens);
    engine::Image* first = Get<engine::Image>(*lock, "T0");
    EXPECT_EQ(first->GetRaycastTarget(), !c.flashes && !c.opens);
    if (!c.flashes)
        return;
    EXPECT_TRUE(lock->MyKey().empty());
    Frames(6);  // the first of four 0.1 s loops: black, still taking no clicks
    EXPECT_LT(first->GetColor().r, 0.5f);
    EXPECT_FALSE(first->GetRaycastTarget());
    Frames(19);  // 0.4 s have passed
    EXPECT_TRUE(first->GetRaycastTarget());
    EXPECT_EQ(first->GetColor(), engine::Color::White());
}

// The entry is text: clicks 10 and 5 give "105", equal to the key after two clicks. Clicks 11 and
// 11 give "11", still shorter than "123", then "1111", which jumps past the key's length, so the
// comparison has to start at that length or above. {3, 1, 0} is right so far but one short, so it
// neither opens nor flashes.
INSTANTIATE_TEST_SUITE_P(Sequences, ClickSequenceTest,
                         ::testing::Values(ClickCase{"3102", 4, {3, 1, 0, 2}, true, false},
                                           ClickCase{"3102", 4, {3, 1, 2, 0}, false, true},
                                           ClickCase{"3102", 4, {3, 1, 0}, false, false},
                                           // a two-digit index: compared once as long, never skipped
                                           ClickCase{"105", 12, {10, 5}, true, false},
                                           ClickCase{"123", 12, {11, 11}, false, true}));

TEST_F(CodeLocksTest, AWrongSequenceStartsTheEntryAgain) {
    auto* lock = Make<LockClickBase>(LockJson("LockClickBase", "\"m_Key\": \"3102\"", 4));
    EXPECT_EQ(PressAll(*lock, {3, 1, 2, 0}), 0);
    // Clicks are refused for the 0.4 s of the flash, so the second try waits for it to end. A
    // digit left over from the first try would make the result differ from 4.
    Frames(30);
    EXPECT_EQ(PressAll(*lock, {3, 1, 0, 2}), 4);
}

TEST_F(CodeLocksTest, ASkipDuringTheFlashLeavesTheOpenLocksTriggersOff) {
    auto* lock = Make<LockClickBase>(LockJson("LockClickBase", "\"m_Key\": \"3102\"", 4));
    EXPECT_EQ(PressAll(*lock, {3, 1, 2, 0}), 0);  // wrong: the flash starts
    Frames(6);
    // The flash normally turns the triggers back on when it ends. Here the lock has opened in the
    // meantime, so that step must leave them off.
    lock->LockOpen();  // what the HUD's skip does
    Frames(30);        // the flash has ended
    EXPECT_TRUE(lock->IsLockOpend());
    for (const char* name : {"T0", "T1", "T2", "T3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Get<engine::Image>(*lock, name)->GetRaycastTarget());
    }
}

TEST_F(CodeLocksTest, AWrongTileBlocksOpeningUntilDeselected) {
    auto* lock = Make<LockSelectBase>(LockJson("LockSelectBase", "\"m_Key\": [0, 2]", 3));
    Press(*lock, 0);
    Press(*lock, 1);
    Press(*lock, 2);
    // The selection {0, 1, 2} contains the key {0, 2} but is not equal to it, so the extra tile
    // keeps the lock shut.
    EXPECT_FALSE(lock->IsLockOpend());
    EXPECT_EQ(Get<engine::Image>(*lock, "T1")->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    // A second click takes the tile out again, and the check runs on that click too, so
    // deselecting can open the lock.
    Press(*lock, 1);
    EXPECT_EQ(Get<engine::Image>(*lock, "T1")->GetColor(), engine::Color::White());
    EXPECT_TRUE(lock->IsLockOpend());

    GameDataManager::SaveOperationData("OpenLock2");
    auto* restored = Make<LockSelectBase>(LockJson("LockSelectBase", "\"m_Key\": [0]", 2, "", "Lock2"));
    EXPECT_EQ(Get<engine::Image>(*restored, "T1")->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
}

struct SwapCase {
    std::string start;
    std::vector<int> clicks;
    bool opens;
    std::string texts;  // the three texts after the clicks
};

class SwapLockTest : public LockFixture, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapLockTest, EitherAcceptedArrangementOpens) {
    const SwapCase& c = GetParam();
    const std::string texts =
        R"({"name": "N0", "components": [{"type": "Text", "m_Text": ")" + c.start.substr(0, 1) +
        R"("}]}, {"name": "N1", "components": [{"type": "Text", "m_Text": ")" + c.start.substr(1, 1) +
        R"("}]}, {"name": "N2", "components": [{"type": "Text", "m_Text": ")" + c.start.substr(2, 1) +
        R"("}]})";
    const std::string fields =
        "\"m_Keys\": [\"123\", \"321\"], \"m_Texts\": [\"@N0:Text\", \"@N1:Text\", \"@N2:Text\"], "
        "\"m_MyKey\": [" +
        c.start.substr(0, 1) + "," + c.start.substr(1, 1) + "," + c.start.substr(2, 1) + "]";
    auto* lock = Make<LockSwapBase>(LockJson("LockSwapBase", fields, 3, texts));
    for (int index : c.clicks) Press(*lock, index);
    EXPECT_EQ(lock->IsLockOpend(), c.opens);
    std::string shown;
    for (const char* n : {"N0", "N1", "N2"}) shown += Get<engine::Text>(*lock, n)->GetText();
    EXPECT_EQ(shown, c.texts);
    if (c.opens) {
        // Opening fades the texts out; one second is enough for the alpha to reach 0.
        Seconds(1.f);
        EXPECT_FLOAT_EQ(Get<engine::Text>(*lock, "N0")->GetAlpha(), 0.f);
    }
}

// One click selects a position and the next swaps it with another. "213" with 0 and 1 swapped is
// "123"; "312" with 1 and 2 swapped is "321"; "213" with 0 and 2 swapped is "312", which m_Keys
// does not hold. In {0, 0, 1, 0} the first two clicks cancel, then 1 is selected and 0 swaps with
// it, which gives "123".
INSTANTIATE_TEST_SUITE_P(Arrangements, SwapLockTest,
                         ::testing::Values(SwapCase{"213", {0, 1}, true, "123"},
                                           SwapCase{"312", {1, 2}, true, "321"},
                                           SwapCase{"213", {0, 2}, false, "312"},
                                           // the selected position again only clears the selection
                                           SwapCase{"213", {0, 0, 1}, false, "213"},
                                           SwapCase{"213", {0, 0, 1, 0}, true, "123"}));

}  // namespace
