// The common dialog's buttons and gold rules on the shipped template, and the channel table.
#include <gtest/gtest.h>

#include "game/shop/GameAnalysis.h"
#include "game/ui/Window_CW.h"
#include "tests/game_title/TitleGame.h"

namespace {
using title_test::OpenedUrls;
using title_test::TitleGame;

// Each body runs inside a single step, so no frame passes between its button presses: what it
// checks must hold as soon as the call returns. The game quits once the body is done.
class Dialogs : public TitleGame {
protected:
    // Runs `body` with the dialog on the title screen and gold set to `gold`.
    void WithDialog(int gold, const std::function<void(Window_CW&)>& body) {
        Launch({[&] {
            GameDataManager::SetGold(gold);
            Window_CW* dialog = Window_CW::OpenWindow();
            if (!dialog) {
                // An ASSERT cannot be used here because the step returns an int. The failure is
                // recorded by hand and the step ends before the null dialog is used.
                ADD_FAILURE() << "no dialog";
                return 0;
            }
            body(*dialog);
            return 0;
        }});
    }
    // A closed dialog is switched off but can still be asked about, so the reference stays usable
    // after Yes or Cancel.
    static bool Shown(Window_CW& d) { return d.Owner().ActiveInHierarchy(); }
};

TEST_F(Dialogs, UseGoldConfirmSpendsOnYesOnlyAndExactGoldLeavesZero) {
    WithDialog(5, [&](Window_CW& d) {
        int bought = 0;
        d.ShowUseGoldConfirm(5, [&] { ++bought; });
        EXPECT_EQ(d.m_CWContent->GetText(), "Spend 5 gold to unlock a hint?");
        EXPECT_TRUE(Active(d.m_CWYNGo.Get()));
        d.Btn_CWCancel();
        EXPECT_EQ(GameDataManager::Gold(), 5);
        EXPECT_EQ(bought, 0);
        // Cancel closed the dialog, so it has to be opened again. The same object comes back,
        // which is why d can go on pressing its buttons.
        Window_CW::OpenWindow()->ShowUseGoldConfirm(5, [&] { ++bought; });
        d.Btn_CWYes();
        EXPECT_EQ(bought, 1);
        // The price equals the balance, 5 - 5 = 0, so the check has to accept an exact match.
        EXPECT_EQ(GameDataManager::Gold(), 0);
        EXPECT_FALSE(Shown(d));
    });
}

// With 3 gold against a price of 5 the purchase callback must be dropped, not kept for later: Yes
// now means going to the store, and the gold stays at 3.
TEST_F(Dialogs, NotEnoughGoldShowsTheStoreOfferInstead) {
    WithDialog(3, [&](Window_CW& d) {
        d.ShowUseGoldConfirm(5, [] { ADD_FAILURE() << "bought without gold"; });
        EXPECT_EQ(d.m_CWContent->GetText(), "Not enough gold!");
        EXPECT_FALSE(Active(d.m_CWOkGo.Get()));
        EXPECT_TRUE(Active(d.m_CWYNGo.Get()));  // Get Gold, or Cancel to stay
        EXPECT_EQ(d.m_CWYesText->GetText(), "Get Gold");
        EXPECT_EQ(d.m_CWNoText->GetText(), "Cancel");
        d.Btn_CWYes();  // the store opens instead
        WindowManager* windows = WindowManager::Existing();
        WindowBase* store = windows ? windows->FindWindow(WindowName::Window_Store) : nullptr;
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->Owner().ActiveInHierarchy());
        EXPECT_EQ(GameDataManager::Gold(), 3);
    });
}

TEST_F(Dialogs, NotEnoughGoldCancelsWithoutTheStore) {
    WithDialog(0, [&](Window_CW& d) {
        d.ShowGoldNotEnough();
        d.Btn_CWCancel();
        EXPECT_FALSE(Shown(d));
        WindowManager* windows = WindowManager::Existing();
        WindowBase* store = windows ? windows->FindWindow(WindowName::Window_Store) : nullptr;
        // The store may not have been created at all, or may exist switched off. Both count as not
        // opened.
        EXPECT_TRUE(!store || !store->Owner().ActiveInHierarchy());
        EXPECT_FALSE(d.HasYesCallback());
    });
}

// Taking away a negative amount would add gold: 3 - (-50) = 53. Each call must log one error and
// leave no action behind the Yes button.
TEST_F(Dialogs, NegativeAmountsAreRefused) {
    WithDialog(3, [&](Window_CW& d) {
        // Start-up may have logged errors of its own, so the log is emptied to make the count of
        // two exact.
        engine::Log::Clear();
        d.ShowUseGoldConfirm(-50, [] { ADD_FAILURE(); });
        d.ShowSkipConfirm(-50, [] { ADD_FAILURE(); });
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2u);
        EXPECT_FALSE(d.HasYesCallback());
        EXPECT_EQ(GameDataManager::Gold(), 3);
    });
}

TEST_F(Dialogs, SkipChecksTheBalanceWhenYesIsPressed) {
    WithDialog(4, [&](Window_CW& d) {
        int skipped = 0;
        d.ShowSkipConfirm(4, [&] { ++skipped; });
        EXPECT_EQ(d.m_CWYesText->GetText(), "Skip");
        // The balance was enough when the dialog was shown but not when Yes is pressed. Checking
        // only at the opening would run the skip and take the gold to 2 - 4 = -2.
        GameDataManager::SetGold(2);  // spent elsewhere meanwhile
        d.Btn_CWYes();
        EXPECT_EQ(skipped, 0);
        EXPECT_EQ(d.m_CWContent->GetText(), "Not enough gold!");
        EXPECT_TRUE(Shown(d));
        GameDataManager::SetGold(4);
        d.ShowSkipConfirm(4, [&] { ++skipped; });
        d.Btn_CWYes();
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(GameDataManager::Gold(), 0);
    });
}

// The gold is granted by showing the dialog, 3 + 60 = 63, so closing the game before OK loses
// nothing. Yes must therefore not grant it again, even when another message has replaced this one.
TEST_F(Dialogs, RewardGoldIsAddedWhenShownEvenWithoutOk) {
    WithDialog(3, [&](Window_CW& d) {
        d.ShowRewardGold(60);
        EXPECT_EQ(GameDataManager::Gold(), 63);
        EXPECT_EQ(d.m_CWContent->GetText(), "You got 60 gold!");
        d.ShowAdEnough();  // replaced before OK: nothing more, nothing less
        d.Btn_CWYes();
        EXPECT_EQ(GameDataManager::Gold(), 63);
    });
}

TEST_F(Dialogs, VideoOfferCancelReportsAndGrantsNothing) {
    WithDialog(3, [&](Window_CW& d) {
        d.ShowADConfirm(1);
        d.Btn_CWCancel();
        EXPECT_EQ(GameDataManager::Gold(), 3);
        EXPECT_EQ(m_Analytics, (std::vector<std::string>{"VideoCanael()"}));
    });
}

// Without a hook the offer must act like a failed video: the message is logged and nothing is
// paid. Success gives 3 + 1 = 4 gold, raises the day's count to 1 and reports one analytics event.
TEST_F(Dialogs, VideoResultPaysOnlyOnSuccess) {
    struct Case {
        bool hookSet;
        bool success;
        int gold;
        int adCount;
    };
    for (const Case c : {Case{false, false, 3, 0}, Case{true, false, 3, 0}, Case{true, true, 4, 1}}) {
        m_Analytics.clear();
        WithDialog(3, [&](Window_CW& d) {
            GameDataManager::SetAdCount(0);
            engine::Log::Clear();
            // Cleared after start-up, inside the step, because a reset before the launch would be
            // overwritten.
            WindowHooks::ShowRewardAd = nullptr;  // start-up sets the channel SDK's video
            if (c.hookSet)
                WindowHooks::ShowRewardAd = [&](WindowHooks::AdResult result, bool forced) {
                    EXPECT_TRUE(forced);
                    result(c.success);
                };
            d.ShowADConfirm(1);
            d.Btn_CWYes();
            EXPECT_EQ(GameDataManager::Gold(), c.gold);
            EXPECT_EQ(GameDataManager::AdCount(), c.adCount);
            EXPECT_EQ(engine::Log::Count("暂时没有广告!"), c.success ? 0u : 1u);
            EXPECT_EQ(m_Analytics.size(), c.success ? 1u : 0u);
        });
        // The hook refers to this case's variable, so it is removed before the loop moves on to
        // the next case.
        WindowHooks::Reset();
    }
}

// Two rounds on the same save: the first pays 3 + 5 = 8 and reports once, the second pays nothing.
// The page opens both times, hence two recorded links.
TEST_F(Dialogs, RatingPaysOnceAndAlwaysOpensTheStorePage) {
    WithDialog(3, [&](Window_CW& d) {
        for (int i = 0; i < 2; ++i) {
            d.ShowAppraiseConfirm(5);
            // The promise of gold only while it still holds; afterwards a thank-you.
            const std::string content = d.m_CWContent->GetText();
            EXPECT_EQ(content.find("5") != std::string::npos, i == 0) << content;
            EXPECT_EQ(content.find("Thanks for rating") != std::string::npos, i == 1) << content;
            d.Btn_CWYes();
        }
        EXPECT_EQ(GameDataManager::Gold(), 8);
        EXPECT_TRUE(GameDataManager::IsAppraise());
        EXPECT_EQ(OpenedUrls().size(), 2u);
        EXPECT_EQ(m_Analytics, (std::vector<std::string>{"AppraiseGetGold()"}));
    });
}

// The first action reopens the dialog while Btn_CWYes is still running. Closing the dialog or
// clearing its action after the callback would wipe out the new one, so both have to be done
// before it. The price of 0 keeps the balance out of the test.
TEST_F(Dialogs, AnActionThatReopensTheDialogKeepsTheNewAction) {
    WithDialog(3, [&](Window_CW& d) {
        int second = 0;
        d.ShowUseGoldConfirm(0, [&] { Window_CW::OpenWindow()->ShowUseGoldConfirm(0, [&] { ++second; }); });
        d.Btn_CWYes();
        EXPECT_TRUE(Shown(d));
        EXPECT_TRUE(d.HasYesCallback());
        d.Btn_CWYes();
        EXPECT_EQ(second, 1);
    });
}

// The match looks for a fragment inside the package name, ignoring case. When a name holds more
// than one, their order in the table decides, so reordering the table can change a label.
TEST(Channel, LabelFromThePackageName) {
    struct Case {
        const char* package;
        const char* label;
    };
    const Case cases[] = {
        {"com.keyhole.nearme.gamecenter", "OPPO"},
        {"com.Keyhole.VIVO", "VIVO"},     // upper case does not matter
        {"com.keyhole.mi.meta", "小米"},  // the earlier fragment wins
        {"com.keyhole.m4399", "4399"},
        {"com.keyhole.lenovo", "联想"},
        {"com.keyhole.escape", "其他"},  // no fragment
    };
    for (const Case& c : cases) EXPECT_EQ(GameAnalysis::ChannelFor(c.package), c.label) << c.package;
}

}  // namespace
