// The store, purchases and advertising: the products table under each purchase type, the
// purchase settings file, the countdown text, and in the real game the store's hide rules, one
// purchase at a time, the video limit and the network guard.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/boot/GameManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/AdManager.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPConfig.h"
#include "game/shop/IAPManager.h"
#include "game/shop/StoreItem.h"
#include "game/shop/Tools.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/shop/Window_Store.h"
#include "tests/game_title/TitleGame.h"

namespace {

// The seconds are cut down, not rounded: 0.4 reads "00:00" and 14399.5 reads "3:59:59", not
// "4:00:00". Below one hour the text has two parts with padded minutes; from 3600 on, an hour part
// without padding comes first, so 3725 = 3600 + 2 * 60 + 5 gives "1:02:05".
TEST(FormatTime, CountdownTexts) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.4, "00:00"},    {7, "00:07"},      {60, "01:00"},     {65, "01:05"},
        {3600, "1:00:00"}, {3605, "1:00:05"}, {3725, "1:02:05"}, {14399.5, "3:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::FormatTime(c.seconds), c.text) << c.seconds;
}

// Runs the purchase manager without the game, on a small products table of its own. The manager is
// a singleton that outlives a test, so it is reset on both sides of each one.
class ManagerTest : public core_test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Products 3 and 6 have no "Price" on purpose, and product 6 grants zero gold, so that a
        // missing field, a real zero and an unknown product can be told apart below.
        m_Config = IAPConfig::Parse(R"({"iAPConfig":[
            {"ID":1,"BuyNum":30,"Price":"0.99","CN_Price":6,"CN_BuyNum":35},
            {"ID":3,"BuyNum":20,"CN_Price":12,"CN_BuyNum":25},
            {"ID":6,"BuyNum":0,"CN_Price":12,"CN_BuyNum":0}]})");
        // The source below dereferences the optional, so a table that failed to parse must stop
        // the set-up here; gtest then skips the test body.
        ASSERT_TRUE(m_Config);
        // The manager gets a pointer into this fixture, which stays valid only as long as the
        // fixture lives. TearDown therefore has to clear the source.
        IAPManager::ConfigSource = [this] { return &*m_Config; };
        IAPManager::Instance().ResetForTests();
    }
    void TearDown() override {
        IAPManager::Instance().ResetForTests();
        IAPManager::ConfigSource = nullptr;
        CoreFixture::TearDown();
    }
    // Owns the table that ConfigSource points to. It must not be replaced or emptied while a test
    // is using the manager.
    std::optional<IAPConfig> m_Config;
};

// Dravo reads the CN_ fields, so product 3 costs "12" and gives 25. GoogleAndIos reads Price and
// BuyNum: the same product has no Price, hence "", and gives 20. Free and None both answer "0" as
// the price but keep the CN_ gold. Product 6 gives a true 0, while the unknown product 9 gives -1
// and an empty price.
TEST_F(ManagerTest, PricesAndGoldFollowThePurchaseType) {
    IAPManager& iap = IAPManager::Instance();
    iap.Init();
    const struct {
        IAPTYPE type;
        int id;
        const char* price;
        int gold;
    } cases[] = {
        {IAPTYPE::Dravo, 3, "12", 25}, {IAPTYPE::GoogleAndIos, 3, "", 20}, {IAPTYPE::Free, 3, "0", 25},
        {IAPTYPE::None, 1, "0", 35},   {IAPTYPE::Dravo, 6, "12", 0},       {IAPTYPE::Dravo, 9, "", -1},
    };
    for (const auto& c : cases) {
        // The type changes after Init and without a new one, so prices and gold have to be worked
        // out from the current type at each call.
        iap.m_IAPtype = c.type;
        EXPECT_EQ(iap.GetProdectPrice(c.id), c.price) << IAPTYPEName(c.type) << " " << c.id;
        EXPECT_EQ(iap.GetBuyNumByID(c.id), c.gold) << IAPTYPEName(c.type) << " " << c.id;
    }
    EXPECT_TRUE(engine::Log::Contains("没有对应的ID_9"));
}

// The text is cut off before its closing brace. Init must log the damage, go on with an empty map
// and stamp a new install time instead of failing.
TEST_F(ManagerTest, DamagedSettingsFileStartsEmptyAndGetsTheInstallTime) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Init reads it.
    std::ofstream(m_Data / "IAPSetting") << "{\"InstallTime\": 12";
    IAPManager& iap = IAPManager::Instance();
    iap.Init();
    EXPECT_TRUE(engine::Log::Contains("存档损坏！"));
    const std::string stamp = iap.GetIAPSetttingData("InstallTime");
    ASSERT_FALSE(stamp.empty());
    // Written back whole, and read again as the same map.
    iap.ResetForTests();
    // A second Init after the reset has to arrive at the same stamp. A new stamp at each start
    // would move the install time forward and with it the end of the promotion.
    iap.Init();
    EXPECT_EQ(iap.GetIAPSetttingData("InstallTime"), stamp);
}

// A repeated key counts as damage even though the text is otherwise well-formed JSON. Accepting it
// could pick "5" as the install time, which would make the promotion look long over.
TEST_F(ManagerTest, DamagedSettingsFileComesBackFromItsLastGoodCopy) {
    // A member given twice would silently keep one of them; the last good copy keeps the install day.
    std::ofstream(m_Data / "IAPSetting") << R"({"InstallTime":"1700000000","InstallTime":"5"})";
    std::ofstream(m_Data / "IAPSetting.last") << R"({"InstallTime":"1700000000"})";
    IAPManager& iap = IAPManager::Instance();
    iap.Init();
    EXPECT_EQ(iap.GetIAPSetttingData("InstallTime"), "1700000000");
    // The recovery must also leave a file with the .damaged suffix beside the settings.
    EXPECT_TRUE(std::filesystem::exists(m_Data / "IAPSetting.damaged"));
}

// With the Free type the callback runs before RestoreTransaction returns, with failure and product
// 1, and no purchase stays open. With Dravo the call just marks a purchase as running and leaves
// the callback unanswered, so the count stays at 1.
TEST_F(ManagerTest, RestoreAnswersFailureWhenFreeAndOtherwiseOnlyMarksAPurchase) {
    IAPManager& iap = IAPManager::Instance();
    iap.Init();
    int calls = 0;
    iap.m_IAPtype = IAPTYPE::Free;
    iap.RestoreTransaction([&](bool success, const IAPResult& result) {
        ++calls;
        EXPECT_FALSE(success);
        EXPECT_EQ(result.ID, 1);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(iap.IsPurchasing());
    iap.m_IAPtype = IAPTYPE::Dravo;
    iap.RestoreTransaction([&](bool, const IAPResult&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(iap.IsPurchasing());
}

// ---- in the real game ----

class ShopGame : public title_test::TitleGame {
protected:
    void SetUp() override {
        TitleGame::SetUp();
        Fresh();
    }
    // The purchase state is dropped before the base class takes its own set-up apart, the reverse
    // of the order in SetUp.
    void TearDown() override {
        Fresh();
        TitleGame::TearDown();
    }
    // Both purchase holders live as long as the process, not as long as one launch. Without this,
    // a waiting purchase or loaded settings would leak into the next launch, so tests that launch
    // several times call it before each one.
    static void Fresh() {
        IAPManager::Instance().ResetForTests();
        GameAnalysis::ResetPurchase();
    }
    // Gives null until the store window exists. Item dereferences the result unchecked, so call
    // either of them only in a step after the one that opened the store.
    static Window_Store* Store() { return Window<Window_Store>(WindowName::Window_Store); }
    // Finds the row by its product id, not by its place in the list. A missing row gives null,
    // which Active reports as not shown, so a "hidden" check alone cannot tell a hidden row from
    // an absent one.
    static engine::SceneObject* Item(int id) {
        for (StoreItem* item : Store()->Items())
            if (item->m_ID == id)
                return &item->Owner();
        return nullptr;
    }
};

// The gift (row 1) depends on BuyGift alone, the promotion (row 2) on BuyPromotion and on the time
// since installing. Row 3 must be visible in every case, which shows that the store really filled
// its list.
TEST_F(ShopGame, StoreHidesTheBoughtGiftAndTheBoughtOrEndedPromotion) {
    const struct {
        const char* key;
        bool installedLongAgo;
        bool giftShown, promotionShown;
    } cases[] = {
        {"", false, true, true},
        {"BuyGift", false, false, true},
        {"BuyPromotion", false, true, false},
        {"", true, true, false},
    };
    for (const auto& c : cases) {
        Fresh();
        // The saves of one case would spoil the next: BuyGift from the second case would still
        // hide the gift in the third, which expects to see it.
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
        Launch({[&] {
                    if (*c.key)
                        GameDataManager::SaveSetting(c.key, "1");
                    if (c.installedLongAgo) {
                        // One second past the promotion's length, so the case sits just beyond the
                        // end instead of exactly on it.
                        const auto before = LocalClock::Now().serverTime - StoreItem::kPromotionSeconds - 1;
                        GameDataManager::SaveSetting("InstallTime", std::to_string(before));
                    }
                    // The settings above are saved before the store opens, so that the rows can
                    // take them into account when they are first shown.
                    Window_Store::OpenWindow();
                    return 1;
                },
                [&] {
                    EXPECT_EQ(Active(Item(1)), c.giftShown) << c.key << c.installedLongAgo;
                    EXPECT_EQ(Active(Item(2)), c.promotionShown) << c.key << c.installedLongAgo;
                    EXPECT_TRUE(Active(Item(3)));
                    return 0;
                }});
    }
}

// An install time in the future must not lengthen the offer: a day ahead still starts at "3:59:",
// the same as a fresh install. Once the offer has been seen as ended, that has to be remembered in
// the save, since a clock set back would otherwise bring it to life again.
TEST_F(ShopGame, APromotionNeverShowsMoreThanItsLengthNorComesBackOnceEnded) {
    struct Case {
        const char* what;
        // The last case depends on the one before it: it has the same future install time as the
        // second case, and only the kept data folder makes its result differ. The order of the
        // cases therefore matters.
        bool freshData;               // false: the data folder of the case before
        std::int64_t installFromNow;  // InstallTime - now
        bool shown;
        const char* countdown;  // how it starts
    };
    const Case cases[] = {
        {"installed an hour ago", true, -3600, true, "2:59:"},
        {"the clock set back a day after installing", true, 86400, true, "3:59:"},
        {"ended", true, -StoreItem::kPromotionSeconds - 1, false, ""},
        {"ended, then the clock set back", false, 86400, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.freshData) {
            std::filesystem::remove_all(m_Data);
            std::filesystem::create_directories(m_Data);
        }
        Launch({[&] {
                    // A fixed clock makes the distance to InstallTime exact: an hour ago is
                    // 1700000000 - 3600 = 1699996400. The day is given along with the seconds and
                    // must match them.
                    LocalClock::Source = [] { return LocalNow{1700000000, LocalClock::DayOf(2023, 11, 14)}; };
                    GameDataManager::SaveSetting("InstallTime",
                                                 std::to_string(1700000000 + c.installFromNow));
                    Window_Store::OpenWindow();
                    return 1;
                },
                [&] {
                    EXPECT_EQ(Active(Item(2)), c.shown);
                    if (c.shown) {
                        // The countdown runs in real time: a frame has passed since the opening.
                        const std::string shown =
                            Item(2)->FindDescendant("TimeText")->GetComponent<engine::Text>()->GetText();
                        // Compares just the beginning of the text, because the seconds at the end
                        // depend on how long the frames took. rfind with position 0 answers 0 only
                        // when the text starts with the prefix.
                        EXPECT_EQ(shown.rfind(c.countdown, 0), 0u) << shown;
                    }
                    return 0;
                }});
        // The clock source is shared by the whole process, so the real clock is put back after
        // each case.
        LocalClock::Source = nullptr;
    }
}

// The type is changed on the SDK object before the store opens, since the window and its rows are
// expected to reflect it from their first frame.
TEST_F(ShopGame, FreeTypeShowsZeroPricesAndNoGold) {
    Launch({[&] {
                VeltrixSDK::Instance()->m_IAPtype = IAPTYPE::Free;
                Window_Store::OpenWindow();
                return 1;
            },
            [&] {
                Window_Store* store = Store();
                EXPECT_FALSE(Active(store->m_GoldGo.Get()));
                auto* price = Item(3)->FindDescendant("MoneyText")->GetComponent<engine::Text>();
                EXPECT_EQ(price->GetText(), IAPManager::Instance().PriceText(3));
                // The comparison above would also hold if both texts were empty. Asking for a '0'
                // proves that a price was really written, whatever the currency sign around it.
                EXPECT_NE(price->GetText().find('0'), std::string::npos);
                return 0;
            }});
}

// The amount is the same 6 for product 3 in every language. What changes is the sign, its side and
// the space before it, so a price cannot be built by gluing one fixed sign to the number.
TEST_F(ShopGame, PricesShowTheCurrencyAsEachLanguageWritesIt) {
    struct Case {
        int language;
        const char* price;
    };
    const Case cases[] = {{1, "6元"},   {2, "CN¥6"}, {3, "6 CN¥"}, {4, "6 CN¥"},
                          {5, "6 CN¥"}, {6, "CN¥6"}, {7, "CN¥6"}};
    Launch({[&] { return 10; },  // the overlay: the purchase type and the products table
            [&] {
                for (const Case& c : cases) {
                    GameDataManager::SetLanguage(c.language);
                    // The new language number is stored first and the language data fetched after
                    // it; the price is read once both are done.
                    LanguageManager::Instance().GetLanguageInfo();
                    EXPECT_EQ(IAPManager::Instance().PriceText(3), c.price) << c.language;
                }
                return 0;
            }});
}

// Only one purchase can wait for an answer. The second call takes the place of the first, so the
// callback hears about product 4 alone, while the paid order for product 3 must still reach the
// player as gold.
TEST_F(ShopGame, ANewPurchaseReplacesTheWaitingOneAndEachOrderIsCreditedOnce) {
    // The answers arrive in later frames, so the list and the callback that refers to it are
    // declared outside the steps and live until Launch returns.
    std::vector<IAPResult> answers;
    auto record = [&](bool success, const IAPResult& result) {
        EXPECT_TRUE(success);
        answers.push_back(result);
    };
    int gold = 0;
    Launch({[&] {
                gold = GameDataManager::Gold();
                // The auto sandbox pays both, on a later frame, in order.
                GameAnalysis::IAPBuyProduct_Analysis(3, record);
                GameAnalysis::IAPBuyProduct_Analysis(4, record);  // replaces 3
                return 3;
            },
            [&] {
                // The same orders again credit nothing.
                ChannelSdkRegister::Instance()->OnPayResult(
                    R"({"success":true,"productID":"3","orderID":"sandbox-1"})");
                // Same order id as the payment already handled for product 4. The order id, not
                // the product, marks a duplicate: buying the same product again under a new id is
                // a different order.
                ChannelSdkRegister::Instance()->OnPayResult(
                    R"({"success":true,"productID":"4","orderID":"sandbox-2"})");
                return 2;
            }});
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ID, 4);
    // The replaced purchase's order took the late path: its 20 gold, once.
    EXPECT_EQ(GameDataManager::Gold(), gold + 20);
    // One line for each repeated order, so both the order that was answered and the one credited
    // late are remembered.
    EXPECT_EQ(engine::Log::Count("that was credited already; ignored"), 2u);
}

// The gift can be bought by another path after the offer has opened, so Btn_Buy must look at
// BuyGift again when pressed. It may then neither leave a purchase waiting nor send a pay request
// to the channel.
TEST_F(ShopGame, TheGiftWindowSellsNoSecondGift) {
    Launch({[&] {
                GameDataManager::SaveOperationData("WatchChat30");
                EXPECT_NE(Window_FirstBuy::OpenWindow(), nullptr);
                return 1;
            },
            [&] {
                // Bought elsewhere (the store, a late order) while the offer is on screen.
                GameDataManager::SaveSetting("BuyGift", "1");
                Window<Window_FirstBuy>(WindowName::Window_FirstBuy)->Btn_Buy();
                EXPECT_FALSE(GameAnalysis::IsPurchaseWaiting());
                return 3;
            }});
    EXPECT_FALSE(engine::Log::Contains("[channel-sdk] pay "));
    EXPECT_TRUE(engine::Log::Contains("no second purchase"));
}

// The limit lies between the two counts: at 21 the request is turned down, at 20 one more video is
// still allowed.
TEST_F(ShopGame, RewardedVideosStopAtTheDailyLimitAndPayOnce) {
    std::vector<bool> answers;
    Launch({[&] { return 10; },  // the overlay with the advertising manager
            [&] {
                EXPECT_NE(AdManager::Instance, nullptr);
                GameDataManager::SetAdCount(21);
                AdManager::Instance->ShowRewardAd([&](bool ok) { answers.push_back(ok); }, true);
                // Checked in the same step, with no frame in between, so the refusal must come
                // from inside ShowRewardAd itself.
                EXPECT_EQ(answers, std::vector<bool>{false});  // at once, no video asked
                GameDataManager::SetAdCount(20);
                AdManager::Instance->ShowRewardAd([&](bool ok) { answers.push_back(ok); }, true);
                return 3;
            },
            [&] {
                // The callback was used up by the first answer. If it were kept, this second one
                // would add another true to the list and pay the reward twice.
                ChannelSdkRegister::Instance()->OnRewardVideoResult(true);  // a duplicate answer
                return 0;
            }});
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// Being offline is not enough for the panel: a chapter must have started and game time must be
// running. The waits are frame counts at 60 a second, such as 240 / 60 = 4 s.
TEST_F(ShopGame, NoNetworkPanelOnlyOnceAChapterStartedAndNotWhileTimeStands) {
    Launch({[&] {
                engine::Platform::SetInternetReachability(engine::Reachability::NotReachable);
                return 240;  // 4 s on the title screen
            },
            [&] {
                EXPECT_FALSE(AdManager::Instance->IsNoNetWorkShown());
                // Time is stopped before the chapter starts, so no game time can add up between
                // the two calls.
                GameManager::Instance()->GameTimeScale(0.f);
                GameManager::Instance()->StartMission(0);
                return 300;  // 5 s of real time with game time standing still
            },
            [&] {
                EXPECT_FALSE(AdManager::Instance->IsNoNetWorkShown());
                GameManager::Instance()->GameTimeScale(1.f);
                // The 300 frames at time scale 0 must not have counted. From here 186 frames of
                // running time are enough for the panel to appear.
                return 186;  // 3.1 s
            },
            [&] {
                EXPECT_TRUE(AdManager::Instance->IsNoNetWorkShown());
                return 0;
            }});
}

// The two Chinese scripts and Japanese have texts of their own, and Korean shows the fallback to
// English. The lookup is static, so no game has to run.
TEST(NoNetWorkTexts, FollowTheSystemLanguage) {
    EXPECT_EQ(AdManager::TextsFor("zh-Hant").button, "退出游戏");
    EXPECT_EQ(AdManager::TextsFor("zh-Hans").title, "网络错误");
    EXPECT_EQ(AdManager::TextsFor("ja").button, "クローズ");
    EXPECT_EQ(AdManager::TextsFor("ko").title, "Network error");
}

}  // namespace
