// The gold ledger: saturating credits, spending that never goes below 0, an announcement for
// every change and none for a refused one.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/GoldLedger.h"
#include "tests/game_core/CoreFixture.h"

namespace {

// Each row sets a balance, makes one credit or one spend, and compares the returned value, the new
// balance and whether listeners were told.
constexpr int kMax = std::numeric_limits<int>::max();

class GoldLedgerTest : public core_test::CoreFixture {};

TEST_F(GoldLedgerTest, CreditsSaturateAndSpendingStopsAtTheBalance) {
    struct Case {
        const char* what;
        int start;
        bool spend;
        int amount;
        int gold;      // afterwards
        int returned;  // Credit: added; Spend: 1 when taken
        bool announced;
    };
    // From kMax - 5 a credit of 300 has room for 5, so 5 is returned. A balance of -7 counts as 0,
    // so a credit of 2 leaves 2, not -5.
    const Case cases[] = {
        {"a plain credit", 3, false, 20, 23, 20, true},
        {"a credit at the largest balance", kMax, false, 300, kMax, 0, true},
        {"a credit that reaches it", kMax - 5, false, 300, kMax, 5, true},
        {"a negative credit", 3, false, -5, 3, 0, false},
        {"spending exactly the balance", 5, true, 5, 0, 1, true},
        {"spending more than the balance", 4, true, 5, 4, 0, false},
        {"a negative price", 4, true, -1, 4, 0, false},
        {"a damaged negative balance", -7, false, 2, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataManager::SetGold(c.start);
        int announcements = 0;
        int listener = 0;
        // Added after SetGold, so only the ledger call is counted.
        NotificationCenter::Instance().addObserver([&](const std::any&) { ++announcements; }, &listener,
                                                   NotificationName::RefreshGlod);
        // Spend's yes or no becomes 1 or 0, so one column serves both calls.
        const int returned = c.spend ? (GoldLedger::Spend(c.amount) ? 1 : 0) : GoldLedger::Credit(c.amount);
        // The lambda refers to this row's counter, so it must go before the row ends.
        NotificationCenter::Instance().RemoveObserver(&listener);
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(GameDataManager::Gold(), c.gold);
        EXPECT_EQ(announcements > 0, c.announced);
    }
}

}  // namespace
