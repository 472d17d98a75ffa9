// Start-up rules of the application object over a real save folder: the first-install grant,
// the daily reset (a table of stored days and clocks), the launch counter, the pause rule,
// the purchase hook amounts and the chapter switches' saved settings.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"

namespace {
using core_test::CoreFixture;

// The pause handler is the engine's callback; the tests call it directly.
struct TestGameManager : GameManager {
    using GameManager::OnApplicationPause;
};

// Application objects here are short-lived locals. What carries over from one launch to the next
// is the static data store and the files in the scratch folder, and the checks read those after
// the object has gone.
struct GameManagerTest : CoreFixture {
    // A new process on the same save folder: the store forgets everything, the files stay.
    void Restart() { core_test::ResetProcessState(); }
    void Launch(LocalNow now) {
        // The time is captured by value because the clock source outlives this call. It must be
        // set again after each Restart, which empties it.
        LocalClock::Source = [now] { return now; };
        TestGameManager game;
        game.Init();
        // A failed assertion in a helper leaves only the helper; the test that called Launch goes
        // on.
        ASSERT_TRUE(game.IsInitDone());
    }
};

TEST_F(GameManagerTest, FirstLaunchGrantsGoldAndStampsTheInstall) {
    const LocalNow now = LocalClock::At(2024, 3, 10);
    Launch(now);
    EXPECT_EQ(Setting("InstallTime"), std::to_string(now.serverTime));
    EXPECT_EQ(Setting("SaveInstallTime"), "1");
    EXPECT_EQ(GameDataManager::Gold(), 3);
    EXPECT_EQ(Setting("Mission0"), "1");
    EXPECT_EQ(Setting("BuyAd"), "False");
    // The stamp is year, month and day of the year: 31 days of January, 29 of February in a leap
    // year and 10 of March make 70.
    EXPECT_EQ(Setting("YesterdayTime"), "2024#3#70");
    // These two counts and the zero below are the daily reset's values; a first launch goes
    // through that reset because no day is stored yet.
    EXPECT_EQ(GameDataManager::MissionShowAdCount(), 8);
    EXPECT_EQ(GameDataManager::UnLockMitiAdCount(), 5);
    EXPECT_EQ(GameDataManager::AdCount(), 0);
    EXPECT_TRUE(GameDataManager::ServerBackInfo);
    EXPECT_TRUE(GameDataManager::IsShowAd);
    EXPECT_EQ(GameDataManager::ServerTime, now.serverTime);
}

TEST_F(GameManagerTest, LaterLaunchesKeepTheInstallAndTheGold) {
    Launch(LocalClock::At(2024, 3, 10));
    const std::string installed = Setting("InstallTime");
    // A value other than the granted 3, so that a second grant on the later launch would show.
    GameDataManager::SetGold(1);  // spent some
    GameDataManager::SaveSetting("BuyAd", "True");
    Restart();
    Launch(LocalClock::At(2024, 3, 12));
    EXPECT_EQ(Setting("InstallTime"), installed);
    EXPECT_EQ(GameDataManager::Gold(), 1);
    EXPECT_EQ(Setting("BuyAd"), "False");  // cleared at every start
}

TEST_F(GameManagerTest, DailyResetComparesEachPartOfTheStoredDay) {
    struct Case {
        const char* name;
        const char* stored;  // "YesterdayTime" before the launch; nullptr = absent
        LocalNow now;
        bool resets;
    };
    // The rows with a readable stamp fit one rule: reset when any part of today is larger than the
    // same part stored. Going from 2024#1#5 to 26 December 2023 resets because month 12 is above
    // 1, although the year is lower; going from 2024#6#160 to 1 May 2023 does not, since 2023, 5
    // and 121 are all lower. A stamp that cannot be read as three numbers resets too.
    const Case cases[] = {
        {"first launch", nullptr, LocalClock::At(2024, 3, 10), true},
        {"same day", "2024#3#70", LocalClock::At(2024, 3, 10), false},
        {"next day", "2024#3#70", LocalClock::At(2024, 3, 11), true},
        {"new month", "2024#3#70", LocalClock::At(2024, 4, 1), true},
        {"new year", "2024#12#366", LocalClock::At(2025, 1, 1), true},
        {"clock back within the year", "2024#3#70", LocalClock::At(2024, 2, 20), false},
        {"clock back to a later month of last year", "2024#1#5", LocalClock::At(2023, 12, 26), true},
        {"clock back to an earlier month of last year", "2024#6#160", LocalClock::At(2023, 5, 1), false},
        {"fewer than three parts", "2024#3", LocalClock::At(2024, 3, 10), true},
        {"empty stamp", "", LocalClock::At(2024, 3, 10), true},
        {"part not a number", "2024#x#70", LocalClock::At(2024, 3, 10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core_test::ResetProcessState();
        // Memory is cleared, then the file is removed, then the settings are read again. In
        // another order, values from the previous row could survive.
        std::filesystem::remove(m_Data / "Setting");
        GameDataManager::InitSettingData();
        // The value a first launch leaves behind, so the save looks like an existing install and
        // the row is about the day comparison.
        GameDataManager::SaveSetting("SaveInstallTime", "1");
        if (c.stored)
            GameDataManager::SaveSetting("YesterdayTime", c.stored);
        // The three starting counts differ from the reset values 8, 5 and 0, so both outcomes can
        // be told apart.
        GameDataManager::SetMissionShowAdCount(1);
        GameDataManager::SetUnLockMitiAdCount(2);
        GameDataManager::SetAdCount(21);
        LocalClock::Source = [now = c.now] { return now; };

        TestGameManager game;
        game.ServerBackInfo();

        const LocalDay& d = c.now.day;
        if (c.resets) {
            EXPECT_EQ(GameDataManager::MissionShowAdCount(), 8);
            EXPECT_EQ(GameDataManager::UnLockMitiAdCount(), 5);
            EXPECT_EQ(GameDataManager::AdCount(), 0);
            EXPECT_EQ(Setting("YesterdayTime"), std::to_string(d.year) + "#" + std::to_string(d.month) + "#" +
                                                    std::to_string(d.dayOfYear));
        } else {
            EXPECT_EQ(GameDataManager::MissionShowAdCount(), 1);
            EXPECT_EQ(GameDataManager::UnLockMitiAdCount(), 2);
            EXPECT_EQ(GameDataManager::AdCount(), 21);
            // The stored stamp must not be null in this branch. The one row without a stamp is a
            // resetting row, and a new row that expects no reset needs a stamp.
            EXPECT_EQ(Setting("YesterdayTime"), c.stored);
        }
    }
}

TEST_F(GameManagerTest, DayOfYearCountsFromTheFirstOfJanuary) {
    EXPECT_EQ(LocalClock::DayOf(2024, 1, 1).dayOfYear, 1);
    EXPECT_EQ(LocalClock::DayOf(2024, 3, 10).dayOfYear, 70);  // leap year
    // February has 28 days in 2023, so the same date comes one day earlier than in 2024: 31 + 28 +
    // 10 = 69.
    EXPECT_EQ(LocalClock::DayOf(2023, 3, 10).dayOfYear, 69);
    EXPECT_EQ(LocalClock::DayOf(2024, 12, 31).dayOfYear, 366);
}

TEST_F(GameManagerTest, FifthLaunchInARowOffersTheGiftPack) {
    // Every launch is on the same date, so it is launches that are counted, not days. The count
    // survives each Restart through the settings file, and the offer stays on after the fifth
    // launch.
    for (int launch = 1; launch <= 6; ++launch) {
        Restart();
        Launch(LocalClock::At(2024, 3, 10));
        EXPECT_EQ(Setting("GoInGameCount"), std::to_string(launch));
        EXPECT_EQ(GameDataManager::IsShowBuyOne, launch >= 5) << "launch " << launch;
    }
}

TEST_F(GameManagerTest, LaunchCounterStopsAtItsTop) {
    GameDataManager::InitSettingData();
    // The largest 32-bit signed value; adding one would overflow, so the launch must leave it as
    // it is. The Restart that follows makes the launch read it from the file.
    GameDataManager::SaveSetting("GoInGameCount", "2147483647");
    Restart();
    Launch(LocalClock::At(2024, 3, 10));
    EXPECT_EQ(Setting("GoInGameCount"), "2147483647");
    EXPECT_TRUE(GameDataManager::IsShowBuyOne);
}

TEST_F(GameManagerTest, InitRunsOnce) {
    LocalClock::Source = [] { return LocalClock::At(2024, 3, 10); };
    TestGameManager game;
    game.Init();
    // A second call on the same object must do nothing; if it ran the start-up again the counter
    // would be 2.
    game.Init();
    EXPECT_EQ(Setting("GoInGameCount"), "1");
}

TEST_F(GameManagerTest, PauseRule) {
    struct Case {
        const char* name;
        bool paused, started, purchasing, onTitle, inChapter, sawOpening, boughtGift;
        bool resetsStreak, offersGift;
    };
    // The row "in a chapter after the opening chat" is the full case, and every other row changes
    // exactly one of its flags. The streak is reset on a pause after start-up, in a chapter, with
    // no purchase running and no title window. The offer also needs the opening chat seen and the
    // gift not yet bought.
    const Case cases[] = {
        {"resume", false, true, false, false, true, true, false, false, false},
        {"before start-up", true, false, false, false, true, true, false, false, false},
        {"during a purchase", true, true, true, false, true, true, false, false, false},
        {"on the title window", true, true, false, true, true, true, false, false, false},
        {"no chapter on screen", true, true, false, false, false, true, false, false, false},
        {"in a chapter before the opening chat", true, true, false, false, true, false, false, true, false},
        {"in a chapter after the opening chat", true, true, false, false, true, true, false, true, true},
        {"gift already bought", true, true, false, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core_test::ResetProcessState();
        engine::Scene scene;
        engine::SceneObject* host = scene.CreateRoot("Missions");
        MissionManager* missions = host->AddComponent<MissionManager>();
        // A chapter counts as on screen when m_MissionNow is set; leaving it null makes the row
        // without a chapter.
        if (c.inChapter)
            missions->m_MissionNow = host->CreateChild("Mission1")->AddComponent<MissionBase>();
        std::filesystem::remove(m_Data / "Setting");
        std::filesystem::remove(m_Data / "Mission1");
        LocalClock::Source = [] { return LocalClock::At(2024, 3, 10); };
        TestGameManager game;
        GameDataManager::InitSettingData();
        // Init raises this to 7, which is past the fifth launch, so the offer flag is on and a
        // streak reset is visible. In the row that skips Init the count stays 6.
        GameDataManager::SaveSetting("GoInGameCount", "6");
        if (c.started)
            game.Init();  // the seventh launch
        GameDataManager::GetMissionDatas(0);
        if (c.sawOpening)
            GameDataManager::SaveOperationData("WatchChat30");
        if (c.boughtGift)
            GameDataManager::SaveSetting("BuyGift", "1");
        // Taken just before the pause because the starting values differ between rows; rows
        // without a reset are compared with these and not with fixed numbers.
        const bool showBefore = GameDataManager::IsShowBuyOne;
        const std::string countBefore = Setting("GoInGameCount");
        int offers = 0;
        // Installed after Init and bound to this row's variables. The reset at the top of the next
        // row empties them before they could be used again.
        GameManager::IsPurchasing = [&] { return c.purchasing; };
        GameManager::IsTitleWindowActive = [&] { return c.onTitle; };
        GameManager::OpenFirstBuyWindow = [&] { ++offers; };

        game.OnApplicationPause(c.paused);

        if (c.resetsStreak) {
            EXPECT_FALSE(GameDataManager::IsShowBuyOne);
            EXPECT_EQ(Setting("GoInGameCount"), "0");
        } else {
            EXPECT_EQ(GameDataManager::IsShowBuyOne, showBefore);
            EXPECT_EQ(Setting("GoInGameCount"), countBefore);
        }
        EXPECT_EQ(offers, c.offersGift ? 1 : 0);
    }
}

TEST_F(GameManagerTest, PurchaseHookAmounts) {
    struct Case {
        const char* name;
        bool success;
        IAPResult result;
        int goldAfter;  // from 10
        const char* gift;
        const char* promotion;
        const char* log;
        bool hidesButton;
    };
    // In each result the second number is the amount and the first selects the product. Gift pack
    // {1, 6} takes 10 gold to 16 and sets BuyGift, {2, 12} gives 22 and sets BuyPromotion, and {4,
    // 30} gives 40 with neither setting. A failed purchase or a negative amount leaves the gold at
    // 10.
    const Case cases[] = {
        {"failed", false, {1, 6}, 10, "<absent>", "<absent>", "购买失败!", false},
        {"negative amount", true, {3, -1}, 10, "<absent>", "<absent>", "------内购错误-------", false},
        {"remove-ads product", true, {5, 0}, 10, "<absent>", "<absent>", nullptr, false},
        {"gift pack", true, {1, 6}, 16, "1", "<absent>", "------购买成功-------6", true},
        {"promotion", true, {2, 12}, 22, "<absent>", "1", "------购买成功-------12", true},
        {"gold pack", true, {4, 30}, 40, "<absent>", "<absent>", "------购买成功-------30", false},
    };
    engine::Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core_test::ResetProcessState();
        std::filesystem::remove(m_Data / "Setting");
        engine::Log::Clear();
        GameDataManager::InitSettingData();
        GameDataManager::SetGold(10);
        engine::SceneObject* button = scene.CreateRoot("StoreItem");
        auto* item = button->AddComponent<TestGameManager>();  // stands in for the product button

        TestGameManager game;
        game.BuyPuoductCall(c.success, c.result, item);

        EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
        EXPECT_EQ(Setting("BuyGift"), c.gift);
        EXPECT_EQ(Setting("BuyPromotion"), c.promotion);
        if (c.log) {
            EXPECT_TRUE(engine::Log::Contains(c.log)) << c.log;
        } else {
            // Both the success message and the error for a negative amount contain this run of
            // dashes, so its absence rules out either one.
            EXPECT_FALSE(engine::Log::Contains("------"));
        }
        EXPECT_EQ(button->ActiveSelf(), !c.hidesButton);
        // Placed after the checks because it processes the same result a second time, which could
        // change the gold they look at.
        game.BuyPuoductCall(c.success, c.result, nullptr);  // no button: nothing to hide, no crash
        // The scene is shared by all rows, so each row removes its own button.
        engine::SceneObject::Destroy(button);
    }
}

TEST_F(GameManagerTest, ChapterSwitchesSaveTheirSettings) {
    LocalClock::Source = [] { return LocalClock::At(2024, 3, 10); };
    TestGameManager game;
    game.Init();

    game.StartMission(1);
    EXPECT_EQ(Setting("LastMission"), "1");
    // Chapters are numbered from 0 in calls and in LastMission, but from 1 in file names: chapter
    // 1 uses the files "Mission2" and "Mission2Bag".
    EXPECT_EQ(GameDataManager::m_MissionFileName, "Mission2");
    EXPECT_EQ(GameDataManager::m_BagFileName, "Mission2Bag");

    game.GoTo(2, true);
    EXPECT_EQ(Setting("LastMission"), "2");
    // This setting uses the chapter number as passed in, so the key "Mission2" belongs to the
    // chapter whose file is "Mission3".
    EXPECT_EQ(Setting("Mission2"), "1");
    EXPECT_EQ(GameDataManager::m_MissionFileName, "Mission3");

    game.GoTo(3, false);
    EXPECT_EQ(Setting("LastMission"), "2");  // not saved
    // The second argument decides only whether LastMission is saved; the chapter's own setting is
    // written either way, and the file name moves on to "Mission4".
    EXPECT_EQ(Setting("Mission3"), "1");

    game.GoTo(7, true);  // no such chapter: refused, nothing saved
    game.StartMission(-1);
    EXPECT_EQ(Setting("LastMission"), "2");
    // Still the name from GoTo(3, false), so a refused switch leaves the current chapter's file in
    // place.
    EXPECT_EQ(GameDataManager::m_MissionFileName, "Mission4");
    EXPECT_TRUE(engine::Log::Contains("there is no chapter 7"));
}

TEST_F(GameManagerTest, TimeScaleSetsGameTime) {
    TestGameManager game;
    game.GameTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // The scale belongs to the process and not to this object, so it is put back to normal speed.
    game.GameTimeScale(1.f);
}

}  // namespace
