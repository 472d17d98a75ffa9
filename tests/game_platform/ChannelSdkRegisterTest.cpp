// The channel SDK glue against a fake SDK: what each request sends, each handler's log line and
// callback, and that every answer is used once (duplicate and late payments and videos, a
// pending order from an earlier run, malformed payment answers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/data/GameDataManager.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/CreditedOrders.h"
#include "game/platform/IAPItem.h"
#include "tests/game_core/CoreFixture.h"
#include "tests/game_platform/FakeChannelSdk.h"

namespace {
// Puts the glue between a fake SDK and the test: requests made on the glue are recorded by the
// fake, and the test answers through the handlers the glue registered. A result goes either to the
// callback of the waiting request or, for a successful payment that no purchase waits for, to the
// OnExtraGameData hook. Finished order IDs are kept in the settings, so the fixture needs its own
// save folder. The fake and the static hooks must be in place before the glue is created.
constexpr float kFrame = 1.f / 60;

struct ChannelSdkRegisterTest : core_test::CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();  // a scratch save folder: credited orders are settings
        auto owned = std::make_unique<FakeChannelSdk>();
        sdk = owned.get();
        ChannelSdkInterface::Install(std::move(owned));
        // Reads the member when asked, not a copy, so a test can change startupDone after the glue
        // exists.
        ChannelSdkRegister::IsStartupDone = [this] { return startupDone; };
        ChannelSdkRegister::QuitApplication = [this] { ++quits; };
        ChannelSdkRegister::OnExtraGameData = [this](bool ok, const std::string& id) {
            extra.push_back((ok ? "ok " : "fail ") + id);
        };
        // Created last, so that it finds the fake and the hooks. The one frame after it runs
        // before the test body, which relies on Init having been called and the handlers being
        // registered.
        glue = ChannelSdkRegister::Create();
        Frames(1);
    }
    void TearDown() override {
        // The fake was handed over to Install, so sdk must not be used after this. The hooks below
        // are cleared because they capture the fixture.
        ChannelSdkInterface::Install(nullptr);
        ChannelSdkRegister::IsStartupDone = nullptr;
        ChannelSdkRegister::QuitApplication = nullptr;
        ChannelSdkRegister::OnExtraGameData = nullptr;
        CoreFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // The item is a member, so the pointer given to BuyProduct outlives this call. It is also
    // shared: after Buy(3) and Buy(4) it describes product 4.
    void Buy(int id) {
        item.ID = id;
        item.CN_Price = 6;
        item.BuyNum = 20;
        item.CN_Describe = "20金币";
        glue->BuyProduct(
            &item, [this](bool ok, const std::string& n) { bought.push_back((ok ? "ok " : "fail ") + n); });
    }

    engine::Scene scene;
    FakeChannelSdk* sdk = nullptr;
    ChannelSdkRegister* glue = nullptr;
    bool startupDone = true;
    int quits = 0;
    IAPItem item;
    std::vector<std::string> extra, bought;
};

TEST_F(ChannelSdkRegisterTest, StartsTheSdkAndSendsRoleDataThreeSecondsLater) {
    EXPECT_EQ(ChannelSdkRegister::Instance(), glue);
    EXPECT_EQ(sdk->inits, 1);
    // With the frame from SetUp this makes 171 frames, or 2.85 seconds, just short of three. The
    // 20 frames below bring it to 191, about 3.18 seconds, so the data must be sent in between.
    Frames(170);
    EXPECT_TRUE(sdk->gameData.empty());
    Frames(20);
    ASSERT_EQ(sdk->gameData.size(), 1u);
    const ChannelGameData& d = sdk->gameData[0];
    EXPECT_EQ(d.dataType, 3);
    EXPECT_EQ(d.roleName, "角色" + d.roleID);
    EXPECT_EQ(d.roleLevel, "1");
    EXPECT_EQ(d.serverName, "全平台");
    EXPECT_EQ(d.roleCreateTime, d.roleLevelUpTime);
    // A small number, not a clock time in seconds since 1970, which would have about ten digits.
    // std::stoi throws if the text does not start with a number, and that fails the test as well.
    EXPECT_LT(std::stoi(d.roleCreateTime), 60);
    EXPECT_TRUE(glue->IsSubmitGameDataAfferent);
    EXPECT_TRUE(engine::Log::Contains("------补单----------"));
}

TEST_F(ChannelSdkRegisterTest, LoginRunsItsActionOnceAndLogoutClearsTheFlag) {
    int runs = 0;
    glue->OnLoginClick([&] { ++runs; });
    EXPECT_TRUE(engine::Log::Contains("开始登录"));
    EXPECT_EQ(sdk->logins, 1);
    // A failed login leaves the action in place, so the success below runs it without a second
    // OnLoginClick.
    sdk->AnswerLogin(false);
    EXPECT_TRUE(engine::Log::Contains("登录失败"));
    EXPECT_FALSE(glue->IsLoginSuc());
    EXPECT_EQ(runs, 0);
    sdk->AnswerLogin(true);
    EXPECT_TRUE(engine::Log::Contains("登录成功:"));
    EXPECT_TRUE(glue->IsLoginSuc());
    sdk->AnswerLogin(true, true);  // an account switch later starts no second chapter
    EXPECT_TRUE(engine::Log::Contains("切换帐号成功:"));
    EXPECT_EQ(runs, 1);
    // The fake puts this token into each login answer, so its absence shows that none of the
    // answers above wrote it to the log.
    EXPECT_FALSE(engine::Log::Contains("secret-token"));
    sdk->handlers.onLogout();
    EXPECT_TRUE(engine::Log::Contains("未登录"));
    EXPECT_FALSE(glue->IsLoginSuc());
}

TEST_F(ChannelSdkRegisterTest, LoginBeforeStartupFinishedOnlyRecordsTheFlag) {
    // The login itself still counts, so IsLoginSuc turns true, but the action is not run while
    // startup is unfinished.
    startupDone = false;
    int runs = 0;
    glue->OnLoginClick([&] { ++runs; });
    sdk->AnswerLogin(true);
    EXPECT_TRUE(glue->IsLoginSuc());
    EXPECT_EQ(runs, 0);
}

TEST_F(ChannelSdkRegisterTest, PaymentRequestCarriesTheProductAndTheFixedFields) {
    Buy(3);
    ASSERT_EQ(sdk->pays.size(), 1u);
    const ChannelPayParams& p = sdk->pays[0];
    EXPECT_EQ(p.productId, "3");
    EXPECT_EQ(p.productName, "20金币");
    EXPECT_EQ(p.productDesc, "20金币");
    EXPECT_EQ(p.price, 6);
    // The item's BuyNum of 20 travels as coinNum, while buyNum is a fixed 1: one purchase of a
    // pack of 20. Swapping the two would change what is ordered.
    EXPECT_EQ(p.coinNum, 20);
    EXPECT_EQ(p.buyNum, 1);
    EXPECT_EQ(p.serverId, "10");
    EXPECT_EQ(p.roleLevel, 15);
    EXPECT_EQ(p.vip, "v15");
    EXPECT_EQ(p.payNotifyUrl, "");
    EXPECT_EQ(glue->BuyID(), "3");
}

TEST_F(ChannelSdkRegisterTest, EachOrderIsCreditedOnceWhetherItsPurchaseWaitsOrNot) {
    // Without order IDs a second answer after a purchase of this run is a duplicate.
    Buy(3);
    sdk->AnswerPay(R"({"success":true,"productID":"3"})");
    // Nothing is waiting now and there is no ID to tell the orders apart. Since product 3 was
    // already answered in this run, the success is dropped and does not reach the late path.
    sdk->AnswerPay(R"({"success":true,"productID":"3"})");
    EXPECT_EQ(bought, (std::vector<std::string>{"ok 3"}));
    EXPECT_TRUE(extra.empty());

    // With order IDs: each order once, late ones and ones for another product on the late path.
    struct Case {
        const char* json;
        const char* bought;  // what the waiting purchase got, "" for nothing
        const char* extra;   // what the late path got, "" for nothing
    };
    // The rows share state and must stay in this order: a repeated ID is a duplicate only because
    // an earlier row credited it.
    const Case cases[] = {
        {R"({"success":true,"productID":"4","orderID":"a"})", "ok 4", ""},
        {R"({"success":true,"productID":"4","orderID":"a"})", "", ""},      // the same order again
        {R"({"success":true,"productID":"3","orderID":"b"})", "", "ok 3"},  // another product's order
        {R"({"success":true,"productID":"3","orderID":"b"})", "", ""},
        {R"({"success":false,"productID":"5","orderID":"c"})", "", ""},     // a failure nobody waits for
        {R"({"success":true,"productID":"4","orderID":"d"})", "", "ok 4"},  // a second order of 4
    };
    // One purchase for the whole table. Order "a" uses it up, so each later success has to take
    // the late path or be dropped.
    Buy(4);
    for (const Case& c : cases) {
        bought.clear();
        extra.clear();
        sdk->AnswerPay(c.json);
        EXPECT_EQ(bought, std::string(c.bought).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.bought})
            << c.json;
        EXPECT_EQ(extra, std::string(c.extra).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.extra})
            << c.json;
    }
    // Each credited order is stored once. The failed "c" is missing, so a failure does not mark an
    // ID as used.
    EXPECT_EQ(GameDataManager::GetSetttingData(CreditedOrders::kSettingKey, ""), R"(["a","b","d"])");
    // Duplicates are finished again although they credit nothing: five successes give five calls.
    // An SDK that keeps an order until it is finished could otherwise go on delivering it.
    EXPECT_EQ(sdk->finished, (std::vector<std::string>{"a", "a", "b", "b", "d"}));
}

TEST_F(ChannelSdkRegisterTest, ANewPurchaseReplacesTheWaitingOneWhoseOrderStaysCreditable) {
    Buy(3);
    Buy(4);
    EXPECT_EQ(sdk->pays.size(), 2u);
    sdk->AnswerPay(R"({"success":true,"productID":"4","orderID":"x4"})");
    // The purchase of 3 lost its callback when 4 replaced it, but its request had already gone
    // out. Its order therefore arrives as a late one and is credited through the extra hook.
    sdk->AnswerPay(R"({"success":true,"productID":"3","orderID":"x3"})");
    EXPECT_EQ(bought, (std::vector<std::string>{"ok 4"}));
    EXPECT_EQ(extra, (std::vector<std::string>{"ok 3"}));
}

TEST_F(ChannelSdkRegisterTest, UnknownProductFailsAtOnceAndSendsNothing) {
    glue->BuyProduct(nullptr,
                     [this](bool ok, const std::string& n) { bought.push_back((ok ? "ok " : "fail ") + n); });
    // The callback runs inside BuyProduct, and nothing follows "fail " because there is no product
    // to name.
    EXPECT_EQ(bought, (std::vector<std::string>{"fail "}));
    EXPECT_TRUE(sdk->pays.empty());
}

TEST_F(ChannelSdkRegisterTest, AnOrderFromAnEarlierRunReachesTheExtraHookOnce) {
    sdk->AnswerPay(R"({"success":false,"productID":"5"})");
    sdk->AnswerPay("not json");
    // No purchase was made in this run, so this success goes to the extra hook, and the numeric 5
    // arrives as the text "5". The failure and the broken text before it leave no entry.
    sdk->AnswerPay(R"({"success":true,"productID":5})");
    EXPECT_EQ(extra, (std::vector<std::string>{"ok 5"}));
}

TEST_F(ChannelSdkRegisterTest, MalformedPaymentAnswersCountAsFailures) {
    struct Case {
        const char* json;
        bool success;
    };
    // An answer is a success only if it is an object with a boolean true and a product ID that is
    // text or a number. The string "true", an array as ID and a missing field each count as
    // failure.
    const Case cases[] = {
        {"not json", false},
        {R"({"success":true})", false},
        {R"({"productID":"3"})", false},
        {R"({"success":"true","productID":"3"})", false},
        {R"({"success":true,"productID":[3]})", false},
        {R"([true,"3"])", false},
        {R"({"success":true,"productID":3})", true},
    };
    for (const Case& c : cases) {
        bought.clear();
        // Each answer uses up the waiting purchase, so each row needs a new one. The "3" in the
        // expected result comes from that purchase, since several of the answers carry no usable
        // ID.
        Buy(3);
        sdk->AnswerPay(c.json);
        EXPECT_EQ(bought, (std::vector<std::string>{std::string(c.success ? "ok" : "fail") + " 3"}))
            << c.json;
    }
    EXPECT_TRUE(extra.empty());
}

TEST_F(ChannelSdkRegisterTest, EachVideoRequestIsAnsweredOnce) {
    std::vector<bool> results;
    glue->OnShowAd([&](bool ok) { results.push_back(ok); });
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_EQ(sdk->videos[0].itemId, 1);
    EXPECT_EQ(sdk->videos[0].itemCount, 1);
    sdk->AnswerVideo(true);
    sdk->AnswerVideo(true);  // a duplicate would pay twice
    EXPECT_EQ(results, (std::vector<bool>{true}));
    // A count of 1 shows that the duplicate is dropped before the log line, not just before the
    // callback.
    EXPECT_EQ(engine::Log::Count("广告播放成功"), 1u);
    glue->OnShowAd([&](bool ok) { results.push_back(ok); });
    sdk->AnswerVideo(false);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine::Log::Contains("广告播放失败"));
}

TEST_F(ChannelSdkRegisterTest, ExitFlowQuitsOnlyWhenTheSdkLeavesItToTheGame) {
    glue->ExitGame();
    ASSERT_EQ(sdk->exits.size(), 1u);
    // Fewer than three seconds have passed, so the timed role data has not been sent yet; an entry
    // here comes from ExitGame.
    ASSERT_FALSE(sdk->gameData.empty());
    EXPECT_EQ(sdk->gameData.back().dataType, 5);
    // True means the SDK dealt with the exit, so the game must not quit as well; false leaves
    // quitting to the game. Each ExitGame call adds its own answer, hence index 1 for the second.
    sdk->exits[0](true);
    EXPECT_EQ(quits, 0);
    glue->ExitGame();
    sdk->exits[1](false);
    EXPECT_EQ(quits, 1);
}
}  // namespace
