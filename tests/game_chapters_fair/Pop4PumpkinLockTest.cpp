// The two pumpkin padlocks and the hammer: the first opened shows no hammer, the second does; after
// a restart either lock brings it back, but never once it was taken.
#include <gtest/gtest.h>

#include <string>

#include "game/chapters/Pop4PumpkinLock.h"
#include "tests/game_chapters_fair/FairLockFixture.h"

namespace {

// A pumpkin lock with one dial (solved by one click) and a hammer beside it.
std::string Pumpkin(int n) {
    return LockJson(
        "Pop4PumpkinLock",
        "\"m_OpreationName\": \"OpenM4PumpkinLock" + std::to_string(n) +
            "\", \"m_Key\": [1], \"m_Sprites\": [null, null], \"m_HummerImage\": \"@Hammer:Image\"",
        1,
        R"({"name": "Hammer", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]})",
        "Pumpkin" + std::to_string(n));
}

class Pop4PumpkinLockTest : public FairLockFixture {
protected:
    static engine::Image* Hammer(Pop4PumpkinLock& lock) { return Get<engine::Image>(lock, "Hammer"); }
};

TEST_F(Pop4PumpkinLockTest, TheSecondOpenedLockShowsTheHammer) {
    auto* first = Make<Pop4PumpkinLock>(Pumpkin(1));
    auto* second = Make<Pop4PumpkinLock>(Pumpkin(2));
    Press(*first, 0);
    Seconds(1.2f);
    EXPECT_TRUE(first->IsLockOpend());
    EXPECT_FLOAT_EQ(Hammer(*first)->GetColor().a, 0.f);
    EXPECT_FALSE(Hammer(*first)->GetRaycastTarget());
    Press(*second, 0);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Hammer(*second)->GetColor().a, 1.f);
    EXPECT_TRUE(Hammer(*second)->GetRaycastTarget());
}

TEST_F(Pop4PumpkinLockTest, AfterARestartEitherLockShowsTheHammerUntilItIsTaken) {
    GameDataManager::SaveOperationData("OpenM4PumpkinLock1");
    GameDataManager::SaveOperationData("OpenM4PumpkinLock2");
    for (int n : {1, 2}) {
        auto* lock = Make<Pop4PumpkinLock>(Pumpkin(n));
        EXPECT_FLOAT_EQ(Hammer(*lock)->GetColor().a, 1.f) << n;
        EXPECT_TRUE(Hammer(*lock)->GetRaycastTarget()) << n;
    }
    GameDataManager::SaveOperationData("GetM4Hammer");
    for (int n : {1, 2}) {
        auto* lock = Make<Pop4PumpkinLock>(Pumpkin(n));
        EXPECT_FLOAT_EQ(Hammer(*lock)->GetColor().a, 0.f) << n;
        EXPECT_FALSE(Hammer(*lock)->GetRaycastTarget()) << n;
    }
}

}  // namespace
