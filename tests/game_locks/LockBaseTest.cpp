// What every lock shares: the restore of an opened lock, opening in play (flag, items, pictures,
// the one-frame close), opening only once, the opened listeners, and the data checks that the
// bundle build and the running game apply alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Template.h"
#include "game/locks/LockRotateBase.h"
#include "game/locks/LockTextBase.h"
#include "game/mission/PopBase.h"
#include "tests/game_locks/LockFixture.h"

namespace {

// One wheel (key 1) and one of each picture list.
const std::string kPictures = R"(
    {"name": "Hide", "components": [{"type": "Image"}]},
    {"name": "Show", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0]}]},
    {"name": "Vis", "components": [{"type": "Image", "m_Color": [0.2, 0.4, 0.6, 0]}]},
    {"name": "Invis", "components": [{"type": "Image"}]},
    {"name": "RayOn", "components": [{"type": "Image", "m_RaycastTarget": false}]},
    {"name": "RayOff", "components": [{"type": "Image"}]},
    {"name": "W0", "components": [{"type": "Text", "m_Text": "0"}]})";
// Builds a wheel lock that one press of T0 opens: the wheel starts at 0 from W0's text, m_Key asks
// for 1, and the step 0 to 1 solves it. LockJson puts `name` into the operation name as well, so
// "Lock" saves under "OpenLock" and "Lock2" under "OpenLock2", and two locks in one test keep
// separate flags. `extra` is a run of JSON fields without a leading comma. The pictures start out
// opposite to their open state, so one that the lock left untouched would show up.
std::string Wheel(const std::string& extra = "", const std::string& name = "Lock") {
    return LockJson("LockTextBase",
                    R"("m_Key": [1], "m_MaxKey": 10, "m_Texts": ["@W0:Text"], "m_HideImages": ["@Hide:Image"],
                       "m_ShowImages": ["@Show:Image"], "m_VisiableImages": ["@Vis:Image"],
                       "m_InVisiableImages": ["@Invis:Image"], "m_RayCastTrueImages": ["@RayOn:Image"],
                       "m_RayCastFalseImages": ["@RayOff:Image"])" +
                        (extra.empty() ? "" : ", " + extra),
                    1, kPictures, name);
}

// Reads a lock's pictures into plain values and holds them to one picture of the open state.
// Played and restored locks go through the same check, which is how the tests prove that both ways
// of opening end alike.
class LockBaseTest : public LockFixture {
protected:
    // One value for each picture list, named after the child it is read from; `trigger` is the
    // raycast flag of T0, the trigger that turns the wheel.
    struct Picture {
        float hide, show, vis, invis;
        bool rayOn, rayOff, trigger;
        engine::Color visColor;
    };
    // Finds the children by the names that Wheel() gives them, so it works just for locks built
    // there. The result is a copy: frames run afterwards do not change it, and a test has to look
    // again after waiting.
    static Picture Look(LockBase& lock) {
        auto alpha = [&](const char* n) { return Get<engine::Image>(lock, n)->GetAlpha(); };
        auto ray = [&](const char* n) { return Get<engine::Image>(lock, n)->GetRaycastTarget(); };
        return {alpha("Hide"), alpha("Show"), alpha("Vis"), alpha("Invis"),
                ray("RayOn"),  ray("RayOff"), ray("T0"),    Get<engine::Image>(lock, "Vis")->GetColor()};
    }
    // The open state in numbers: the hide and invisible pictures at alpha 0, the show and visible
    // ones at 1, RayOn switched on, RayOff switched off. T0 stops taking rays too, although no
    // raycast list names it.
    static void ExpectOpenPicture(const Picture& p) {
        EXPECT_FLOAT_EQ(p.hide, 0.f);
        EXPECT_FLOAT_EQ(p.show, 1.f);
        EXPECT_FLOAT_EQ(p.vis, 1.f);
        EXPECT_FLOAT_EQ(p.invis, 0.f);
        EXPECT_TRUE(p.rayOn);
        EXPECT_FALSE(p.rayOff);
        EXPECT_FALSE(p.trigger);
        // 0.6 is the blue that kPictures gives Vis. A fade that wrote a whole white colour instead
        // of the alpha would leave 1 here.
        EXPECT_FLOAT_EQ(p.visColor.b, 0.6f);  // alpha only; the colour is kept
    }
};

// The first lock is opened by a press and needs a second for its fades; the second finds its flag
// saved and has to show the same picture with no frame run. Both are measured by
// ExpectOpenPicture, so a list added to the fade but left out of the restore fails in the second
// half.
TEST_F(LockBaseTest, ARecordedLockIsRestoredOpenAtOnceLikeOneOpenedInPlay) {
    auto* played = Make(Wheel());
    Press(*played, 0);
    EXPECT_TRUE(played->IsLockOpend());
    EXPECT_GT(Look(*played).hide, 0.5f);  // the one-second fades have only begun
    Seconds(1.f);
    ExpectOpenPicture(Look(*played));

    // The flag has to be saved before Make, which builds and initialises the lock in one go. The
    // name is "Open" plus the "Lock2" handed to Wheel on the next line.
    GameDataManager::SaveOperationData("OpenLock2");
    auto* restored = Make(Wheel("", "Lock2"));
    EXPECT_TRUE(restored->IsLockOpend());  // before any frame has run
    ExpectOpenPicture(Look(*restored));
    Press(*restored, 0);  // no listener was wired and the wheel does not move
    // The template writes "0" into W0, so the "1" comes from the restore, which shows the solved
    // key. Had the press still turned the wheel, the text would have moved on from 1.
    EXPECT_EQ(Get<engine::Text>(*restored, "W0")->GetText(), "1");
}

// Follows one opening through its side effects: the skip button hook, the saved flag and the bag
// change within the press itself, while the popup closes in the next frame. The checks before and
// after Frames(1) pin that order.
TEST_F(LockBaseTest, OpeningRecordsTheFlagDeletesItemsAndClosesTheTopPopupOneFrameLater) {
    m_Bag->GetItemByName("Knife", false, true);
    m_Bag->GetItemByName("Rag", false, true);
    auto* lock = Make(Wheel(R"("m_CompleteClose": true, "m_DeleteItemNames": ["Knife", "Ghost"])"));
    m_Missions->OpenPop(lock);
    Frames(1);
    int hidden = 0;
    // HideSkipBtn is static and so shared by all locks, and this lambda refers to a local counter.
    // It is set back to nullptr straight after the press, because a call after the test's end
    // would reach a counter that no longer exists.
    LockBase::HideSkipBtn = [&hidden] { ++hidden; };
    Press(*lock, 0);
    LockBase::HideSkipBtn = nullptr;
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
    // Knife is named in m_DeleteItemNames and goes, Rag is not named and stays. Ghost is named too
    // but was not in the bag, which must not disturb the rest of the opening.
    EXPECT_EQ(m_Bag->ShownNames(), std::vector<std::string>{"Rag"});
    EXPECT_TRUE(lock->Owner().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(lock->Owner().ActiveSelf());
    EXPECT_TRUE(m_Missions->m_OpenedPops.empty());
}

// The counterpart to the test above: with m_CompleteClose left out, the lock is still the one open
// popup a second after opening, and by then its fades have reached the open state.
TEST_F(LockBaseTest, WithoutCompleteCloseThePopupStaysShowingTheOpenState) {
    auto* lock = Make(Wheel());
    m_Missions->OpenPop(lock);
    Press(*lock, 0);
    Seconds(1.f);
    EXPECT_TRUE(lock->Owner().ActiveSelf());
    ASSERT_EQ(m_Missions->m_OpenedPops.size(), 1u);
    ExpectOpenPicture(Look(*lock));
}

// The close queued by an opening belongs to the lock that queued it. By the time it runs, another
// popup lies on top, and closing whatever is on top would shut the wrong one. Both popups
// therefore stay open, which the count of 2 confirms.
TEST_F(LockBaseTest, TheQueuedCloseLeavesAnotherPopupOnTopAlone) {
    auto* lock = Make(Wheel(R"("m_CompleteClose": true)"));
    auto* other = Make(Wheel("", "Other"));
    m_Missions->OpenPop(lock);
    Press(*lock, 0);
    m_Missions->OpenPop(other);  // in the same frame, before the queued close runs
    // The queued close is due after one frame; the second shows that it is not merely late.
    Frames(2);
    EXPECT_TRUE(other->Owner().ActiveSelf());
    EXPECT_EQ(m_Missions->m_OpenedPops.size(), 2u);
}

// The setup makes a repeated opening visible in three places: a second delete would take the
// second Knife, a second close would take the popup beneath, and a second call of the hook would
// raise `hidden` to 2.
TEST_F(LockBaseTest, ASecondOpeningChangesNothing) {
    m_Bag->GetItemByName("Knife", false, true);
    m_Bag->GetItemByName("Knife", false, true);
    auto* beneath = Make(Wheel("", "Beneath"));
    auto* lock = Make(Wheel(R"("m_CompleteClose": true, "m_DeleteItemNames": ["Knife"])"));
    m_Missions->OpenPop(beneath);
    m_Missions->OpenPop(lock);
    int hidden = 0;
    LockBase::HideSkipBtn = [&hidden] { ++hidden; };
    Press(*lock, 0);   // the check opens it
    lock->LockOpen();  // and the skip arrives as well
    LockBase::HideSkipBtn = nullptr;
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(m_Bag->ShownNames(), std::vector<std::string>{"Knife"});
    ASSERT_EQ(m_Missions->m_OpenedPops.size(), 1u);
    // The lock's own close has run and taken the lock off the list. `beneath` must be what is
    // left, since another queued close would have found it on top.
    EXPECT_EQ(m_Missions->m_OpenedPops.back().Get(), beneath);
}

// Three listeners, of which one may run. The first has a living watcher and a lock that opens in
// play. The second loses its watcher before the opening. The third is added to a lock that was
// restored open, and a restore does not count as an opening.
TEST_F(LockBaseTest, OpenedListenersRunOnceAfterOpeningWhileTheirWatcherLives) {
    GameDataManager::SaveOperationData("OpenLock2");
    auto* restored = Make(Wheel("", "Lock2"));
    auto* lock = Make(Wheel());
    engine::SceneObject* watcherObject = lock->Owner().CreateChild("Watcher");
    auto* watcher = watcherObject->AddComponent<engine::Image>();
    auto* gone = lock->Owner().CreateChild("Gone")->AddComponent<engine::Image>();
    std::vector<std::string> calls;
    // Records the lock's state at the moment of the call: "open" proves that the lock already
    // reports itself opened when its listeners run, so a listener may rely on IsLockOpend().
    lock->AddOpenedListener(*watcher, [&] { calls.push_back(lock->IsLockOpend() ? "open" : "closed"); });
    lock->AddOpenedListener(*gone, [&] { calls.push_back("gone"); });
    restored->AddOpenedListener(*watcher, [&] { calls.push_back("restored"); });
    // The watcher goes before the opening, with a frame run in between, so the press meets a
    // listener whose watcher no longer exists.
    engine::SceneObject::Destroy(&gone->Owner());
    Frames(1);
    Press(*lock, 0);
    lock->LockOpen();
    // One entry covers all the rules at once: a repeat through the second LockOpen would add
    // another "open", and the other two listeners would add "gone" or "restored".
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
}

// Broken lock data: the same faults fail the bundle build and, at run time, make clicks ignored.
struct BrokenCase {
    // Names the case in failure messages; the checks themselves do not depend on it.
    const char* what;
    std::string json;
    std::string fault;  // part of the error text
};

class LockDataTest : public LockFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Runs the same JSON down both paths. First Build collects the errors in a list, as the bundle
// build does; then Make builds the lock for play, where the same fault has to turn up in the log
// and a click must do nothing. One expected text serves both, so the wording cannot drift apart
// between them.
TEST_P(LockDataTest, TheBuildRejectsItAndTheRunningGameIgnoresTheClick) {
    const BrokenCase& c = GetParam();
    auto templ = Parse("Lock", c.json);
    // Broken lock data is still well-formed JSON, so parsing has to succeed; the faults are found
    // when the template is built.
    ASSERT_TRUE(templ);
    std::vector<engine::ContentError> errors;
    engine::ReadContext context;
    context.errors = &errors;
    templ->Build(nullptr, context);
    std::string all;
    // The errors are joined into one text because a template may report more than the expected
    // one, and its place in the list does not matter here.
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << c.what << ":\n" << all;

    // Empties the log so that the text found after Make can come just from building the lock for
    // play, not from the Build above.
    engine::Log::Clear();
    auto* lock = Make(c.json);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(engine::Log::Contains(c.fault)) << c.what;  // logged when the template is built
    // Cleared once more, so that the message about the ignored click must come from the click
    // below.
    engine::Log::Clear();
    // Press() goes through T0's Button and would follow a null pointer in the case whose trigger
    // has none. There the handler is called directly; the other cases take the way of a real
    // click.
    if (lock->m_Triggers.empty() || !lock->m_Triggers[0] ||
        !lock->m_Triggers[0]->Owner().GetComponent<engine::Button>())
        lock->Btn_TriggerClick(0);
    else
        Press(*lock, 0);
    EXPECT_TRUE(engine::Log::Contains("the click is ignored")) << c.what;
    // A refused click leaves no trace: the lock stays shut and no flag is saved that would restore
    // it open later.
    EXPECT_FALSE(lock->IsLockOpend());
    EXPECT_FALSE(GameDataManager::GetOpreationData("OpenLock"));
}

// Gives a case its one text, so that m_Texts and m_Key agree in length and the fault under test is
// not hidden behind a count error.
const std::string kOneText = R"({"name": "W0", "components": [{"type": "Text"}]})";

// The first two cases write out their JSON because LockJson fills in an operation name and gives
// its triggers a Button, which are the very things they leave out. The rest break one rule through
// the fields, for example a key of 3 where two sprites allow 0 and 1. The last string of a case
// must match part of the reported text word for word.
INSTANTIATE_TEST_SUITE_P(
    Faults, LockDataTest,
    ::testing::Values(
        BrokenCase{"no operation name",
                   R"({"name": "Lock", "components": [{"type": "LockSelectBase", "m_OpreationName": "",
                       "m_Triggers": ["@T0:Image"], "m_Key": [0]}],
                       "children": [{"name": "T0", "components": [{"type": "Image"}, {"type": "Button"}]}]})",
                   "m_OpreationName is empty"},
        BrokenCase{
            "trigger without a button",
            R"({"name": "Lock", "components": [{"type": "LockSelectBase", "m_OpreationName": "OpenLock",
                       "m_Triggers": ["@T0:Image"], "m_Key": [0]}],
                       "children": [{"name": "T0", "components": [{"type": "Image"}]}]})",
            "has no Button"},
        BrokenCase{"wheels and texts differ", LockJson("LockTextBase", R"("m_Key": [1], "m_Texts": [])", 1),
                   "m_Key has 1 entries but m_Texts has 0"},
        BrokenCase{"more wheels than triggers",
                   LockJson("LockSpriteBase", R"("m_Key": [1, 1], "m_Sprites": [null, null])", 1),
                   "m_Key has 2 entries but m_Triggers has 1"},
        BrokenCase{"modulus 0", LockJson("LockRotateBase", R"("m_Key": [0], "m_MaxKey": 0)", 1),
                   "m_MaxKey is 0"},
        BrokenCase{
            "modulus 0 on wheels",
            LockJson("LockTextBase", R"("m_Key": [0], "m_MaxKey": 0, "m_Texts": ["@W0:Text"])", 1, kOneText),
            "m_MaxKey is 0"},
        BrokenCase{"key beyond the pictures",
                   LockJson("LockSpriteBase", R"("m_Key": [3], "m_Sprites": [null, null])", 1),
                   "m_Key[0] is 3, outside"},
        BrokenCase{"swap value of two digits",
                   LockJson("LockSwapBase", R"("m_Keys": ["12"], "m_MyKey": [12], "m_Texts": ["@W0:Text"])",
                            1, kOneText),
                   "single digits"},
        BrokenCase{"swap text and value disagree",
                   LockJson("LockSwapBase", R"("m_Keys": ["1"], "m_MyKey": [2], "m_Texts": ["@W0:Text"])", 1,
                            R"({"name": "W0", "components": [{"type": "Text", "m_Text": "1"}]})"),
                   "m_Texts[0] shows \"1\" but m_MyKey[0] is 2"},
        BrokenCase{"select key twice", LockJson("LockSelectBase", R"("m_Key": [0, 0])", 1),
                   "lists trigger 0 twice"},
        BrokenCase{"click key with a letter", LockJson("LockClickBase", R"("m_Key": "1a")", 2),
                   "only the digits"}));

// 360 / 7 is 51.43, and the step is cut to 51 whole degrees, so seven steps make 357 rather than a
// full round. That is worth a warning but no error: the lock still works, and Power() keeps the
// cut value with its minus sign.
TEST_F(LockBaseTest, SevenRingStepsOnlyWarnAndKeepTheTruncatedStep) {
    engine::Log::Clear();
    auto* lock = Make<LockRotateBase>(LockJson("LockRotateBase", R"("m_Key": [6], "m_MaxKey": 7)", 1));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(engine::Log::Contains("360 is not divisible by m_MaxKey 7: a full round turns -357 degrees"));
    EXPECT_EQ(lock->Power(), -51);
}

// m_LockOpend is known to the reflection, so giving it in data is reported as read-only and not as
// an unknown field. The rest of the template is sound, which is why exactly one error is expected.
TEST_F(LockBaseTest, TheOpenedStateIsShownButCannotBeSetFromData) {
    std::vector<engine::ContentError> errors;
    engine::ReadContext context;
    context.errors = &errors;
    Parse("Lock", LockJson("LockClickBase", R"("m_Key": "0", "m_LockOpend": true)", 1))
        ->Build(nullptr, context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("m_LockOpend"), std::string::npos);
    EXPECT_NE(errors[0].ToString().find("read-only"), std::string::npos);
}

}  // namespace
