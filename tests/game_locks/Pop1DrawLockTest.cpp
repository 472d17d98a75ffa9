// Chapter 1's drawer lock: the dials open it and slide the drawer out; restored open, the drawer is
// out at once; closed while still locked it starts chat "31" and then the guide's click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/ReadContext.h"
#include "game/chapters/Pop1DrawLock.h"
#include "tests/game_locks/LockFixture.h"

namespace {

// The JSON holds m_OpreationName twice: LockJson derives "OpenPop1DrawLock" from the name, and the
// field given here comes after it and takes effect. The tests rely on that when they save
// "OpenM1DrawLock" to restore the lock. The drawer starts at y 20, away from both of its open
// positions.
std::string Drawer() {
    return LockJson("Pop1DrawLock",
                    R"("m_OpreationName": "OpenM1DrawLock", "m_Key": [1, 2], "m_Sprites": [null, null, null],
                       "m_OpenTrans": "@Drawer")",
                    2, R"({"name": "Drawer", "rect": {"pos": [0, 20]}})", "Pop1DrawLock");
}

// Puts recorders in place of the chat and the guide and writes their calls into one list, so a
// test can check what was started and in which order.
class Pop1DrawLockTest : public LockFixture {
protected:
    void SetUp() override {
        LockFixture::SetUp();
        // Calls `finished` at once, as if the chat had ended. The guide's click waits for that
        // callback and would not be recorded without it.
        Pop1DrawLock::StartChat = [this](const std::string& id, std::function<void()> finished, bool save) {
            m_Calls.push_back("chat " + id + (save ? " saved" : ""));
            if (finished)
                finished();
        };
        Pop1DrawLock::ShowGuideClick = [this](engine::Vec2 pos, float radius, const std::string& name,
                                              int type) {
            m_Calls.push_back("guide " + name + " " + std::to_string(static_cast<int>(pos.x)) + "," +
                              std::to_string(static_cast<int>(pos.y)) + " r" +
                              std::to_string(static_cast<int>(radius)) + " t" + std::to_string(type));
        };
    }
    // The recorders hold `this`, so both static hooks are emptied before the fixture goes away.
    void TearDown() override {
        Pop1DrawLock::StartChat = nullptr;
        Pop1DrawLock::ShowGuideClick = nullptr;
        LockFixture::TearDown();
    }
    std::vector<std::string> m_Calls;
};

// Closes the popup twice. Still locked, it starts the saved chat and then the guide. Then the
// clicks 0, 1, 1 turn the dials from 0, 0 to the key 1, 2, so the lock opens with the third click,
// and closing it now must start nothing.
TEST_F(Pop1DrawLockTest, LeftLockedItPointsAtTheDrawerOpenedItSlidesOut) {
    auto* lock = Make<Pop1DrawLock>(Drawer());
    m_Missions->OpenPop(lock);
    m_Missions->ClosePop();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"chat 31 saved", "guide Guide4 382,262 r60 t0"}));

    m_Calls.clear();
    m_Missions->OpenPop(lock);
    EXPECT_EQ(PressAll(*lock, {0, 1, 1}), 3);
    Seconds(0.5f);
    // The slide in play ends at -134, while a restored drawer stands at -135; the two tests hold
    // each value on its own.
    EXPECT_FLOAT_EQ(Child(*lock, "Drawer").Rect().AnchoredPosition().y, -134.f);
    m_Missions->ClosePop();
    EXPECT_TRUE(m_Calls.empty());
}

// No frame runs between Make and the checks, so the drawer has to be placed by the initialisation
// itself and not by a slide.
TEST_F(Pop1DrawLockTest, RestoredOpenTheDrawerIsOutAtOnce) {
    GameDataManager::SaveOperationData("OpenM1DrawLock");
    auto* lock = Make<Pop1DrawLock>(Drawer());
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_EQ(Child(*lock, "Drawer").Rect().AnchoredPosition(), (engine::Vec2{0.f, -135.f}));
}

// LockJson derives "OpenPop1DrawLock" here and no field replaces it, which is the single error
// expected. The template names no drawer object either, and that is not reported.
TEST_F(Pop1DrawLockTest, TheBuildInsistsOnTheDrawersOperationName) {
    std::vector<engine::ContentError> errors;
    engine::ReadContext context;
    context.errors = &errors;
    Parse("Pop1DrawLock", LockJson("Pop1DrawLock", R"("m_Key": [0], "m_Sprites": [null])", 1))
        ->Build(nullptr, context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("must be \"OpenM1DrawLock\""), std::string::npos);
}

}  // namespace
