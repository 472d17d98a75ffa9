// The publisher SDK object, the platform SDK bridge (desktop and, through a recording Java
// bridge, Android), the privacy consent across two launches, and the desktop sandbox's
// promise: answers come later, and nothing is paid unless a panel or auto mode says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/MessageDelivery.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/Scene.h"
#include "game/core/DelayCallAction.h"
#include "game/data/FileUtils.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/DesktopChannelSdk.h"
#include "game/platform/Dravo_SDK.h"
#include "game/platform/SDK_Init.h"
#include "game/platform/VeltrixSDK.h"
#include "tests/game_mission/PlayerRun.h"

namespace {
// Checks the payment and privacy bridges by calling their entry points and then playing the other
// side: a message to "DravoSDK" for the Dravo bridge, a panel choice for the desktop sandbox. The
// state under test is largely static, so the fixture points storage at a folder of the current
// test, sets its hooks in SetUp and clears them in TearDown. Sandbox answers pass through a queue
// that stands for later frames, and a test has to flush it before it looks at them. The last tests
// run the player with a script and judge its output, exit code and files.
constexpr float kFrame = 1.f / 60;

// Builds an empty folder from suite, test name and leaf, for example
// .../BridgesTest.ProtocolsJoinCaptionsThenAddresses/data. It must be called while a test runs,
// because current_test_info() is null outside one. A second call with the same leaf in one test
// wipes what was written there since the first.
std::filesystem::path Scratch(const std::string& leaf) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-scratch" / "game_platform" /
               (std::string(info->test_suite_name()) + "." + info->name()) / leaf;
    // A missing folder is no error for remove_all, so a first run works too. Without this step,
    // files left by an earlier run would be there when the test starts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct BridgesTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        dir = Scratch("data");
        // Preferences and the persistent data path both lie inside this test's folder, so what one
        // test stores is not found by the next.
        engine::Preferences::Open(dir / "prefs.json");
        FileUtils::SetPersistentDataPath(dir.string());
        Dravo_SDK::Reset();
        // The hook records the dialog's data and does not answer, so a request stays open until
        // the test sends the "PrivacyCall" message itself.
        Dravo_SDK::DesktopPrivacyDialog = [this](const PrivacyData& d) { shown.push_back(d); };
    }
    void TearDown() override {
        Dravo_SDK::Reset();
        Dravo_SDK::DesktopPrivacyDialog = nullptr;
        AndroidJavaClassMgr::SetAndroidForTests(false);
        engine::JavaBridge::Install(nullptr);
        engine::Preferences::Close();
        // Like the dialog hook above, this one captures the fixture, so it must be cleared before
        // the fixture is destroyed.
        DesktopChannelSdk::Later = nullptr;
        // The installed SDK's handlers capture the fixture as well. Install took ownership of the
        // object, so the raw sandbox pointer must not be used after this.
        ChannelSdkInterface::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    engine::Scene scene;
    std::filesystem::path dir;
    std::vector<PrivacyData> shown;
};

TEST_F(BridgesTest, SdkTypeIsGoogleAndIosUntilInitSetsDravoOnTheSharedObject) {
    EXPECT_EQ(VeltrixSDK::SdkType(), IAPTYPE::GoogleAndIos);
    // Fetched before SDKInit on purpose: the Owner comparison below then shows that initialising
    // kept this object and did not put a new one in its place.
    VeltrixSDK* sdk = VeltrixSDK::Instance();
    SDK_Init::SDKInit(nullptr);
    EXPECT_EQ(VeltrixSDK::SdkType(), IAPTYPE::Dravo);
    EXPECT_EQ(&sdk->Owner(), &DelayCallAction::Instance()->Owner());  // one "VeltrixSDK" object
    EXPECT_FALSE(sdk->StartNetWorkCheck);
}

// The first request waits for a message, while a request after consent calls back without one. The
// two counters tell the callbacks apart.
TEST_F(BridgesTest, PrivacyIsAskedOnceAndASecondRequestHearsBackAtOnce) {
    int first = 0, second = 0;
    Dravo_SDK::ShowPrivacy(std::nullopt, [&] { ++first; });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "欢迎使用我们的游戏");
    EXPECT_EQ(shown[0].BtnText, "接受并继续");
    // ASSERT, not EXPECT: the next line indexes entry 1, which would be out of range if the list
    // were shorter.
    ASSERT_EQ(shown[0].Protocols.size(), 2u);
    EXPECT_EQ(shown[0].Protocols[1].second, Dravo_SDK::PrivacyPageUrl());
    EXPECT_EQ(Dravo_SDK::PrivacyPageUrl(),
              engine::Platform::FileUrl(engine::Platform::PersistentDataPath() / "termsandprivacy.html"));
    EXPECT_FALSE(Dravo_SDK::IsPrivacyAccepted());
    // The dialog answers the way the Android side does: a message to "DravoSDK".
    EXPECT_TRUE(engine::MessageDelivery::Deliver("DravoSDK", "PrivacyCall", "accept"));
    // The repeated message still reaches a receiver, so Deliver returns true again, but the
    // callback was used up by the first one and the counter stays at 1.
    EXPECT_TRUE(engine::MessageDelivery::Deliver("DravoSDK", "PrivacyCall", "accept"));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(engine::Log::Contains("=====同意了隐私协议========"));
    EXPECT_TRUE(Dravo_SDK::IsPrivacyAccepted());
    Dravo_SDK::ShowPrivacy(std::nullopt, [&] { ++second; });
    // The count is still 1 from the first request, so no second dialog was opened; the callback
    // ran inside ShowPrivacy, with no message sent in between.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(engine::Log::Contains("Privacy 显示过了"));
}

TEST_F(BridgesTest, ProtocolsJoinCaptionsThenAddresses) {
    PrivacyData data;
    // With no protocols the result is empty, without a lone ";" between two empty lists.
    EXPECT_EQ(Dravo_SDK::JoinProtocols(data), "");
    data.Protocols = {{"a", "u1"}, {"b", "u2"}};
    // Captions are joined with "," first, then ";", then the addresses in the same order, so the
    // receiver can pair them up by position.
    EXPECT_EQ(Dravo_SDK::JoinProtocols(data), "a,b;u1,u2");
}

TEST_F(BridgesTest, AndroidCallsGoThroughTheJavaBridgeAndAnswersAreUsedOnce) {
    auto owned = std::make_unique<engine::RecordingJavaBridge>();
    // Install takes ownership, so this raw pointer is kept to read the recorded calls. It is good
    // until TearDown installs nullptr.
    engine::RecordingJavaBridge* java = owned.get();
    engine::JavaBridge::Install(std::move(owned));
    // With the Android switch on, requests go to the recording bridge and not to the desktop hook,
    // which is why the shown list has to stay empty.
    AndroidJavaClassMgr::SetAndroidForTests(true);

    PrivacyData data;
    data.Protocols = {{"a", "u1"}};
    Dravo_SDK::ShowPrivacy(data, [] {});
    EXPECT_TRUE(shown.empty());
    std::vector<std::string> pays;
    Dravo_SDK::Pay(R"({"productId":"3"})",
                   [&](bool ok, const std::string& info) { pays.push_back((ok ? "ok " : "fail ") + info); });
    // The calls are joined into one text so that the searches below depend neither on their order
    // nor on how many there are. The newline keeps a match from spanning two calls.
    std::string calls;
    for (const std::string& c : java->calls) calls += c + "\n";
    EXPECT_NE(calls.find("com.veltrix.sdk.AppUtils"), std::string::npos) << calls;
    // The test sets just Protocols, so the title, content and button text here are what is sent
    // when those fields are left alone. The third argument is the JoinProtocols form of the one
    // pair.
    EXPECT_NE(calls.find("ShowPrivacyDialog(\"title\", \"content\", \"a;u1\", \"OK\")"), std::string::npos)
        << calls;
    EXPECT_NE(calls.find("pay("), std::string::npos) << calls;

    engine::MessageDelivery::Deliver("DravoSDK", "onPayResultSuccess", "order-1");
    // A success followed by a failure for the same order: the first answer consumes the callback,
    // so the list holds "ok order-1" and gains no "fail order-1".
    engine::MessageDelivery::Deliver("DravoSDK", "onPayResultFail", "order-1");
    EXPECT_EQ(pays, (std::vector<std::string>{"ok order-1"}));

    int rewards = 0;
    Dravo_SDK::ShowVideo([&] { ++rewards; });
    engine::MessageDelivery::Deliver("DravoSDK", "onVideoReward", "");
    engine::MessageDelivery::Deliver("DravoSDK", "onVideoReward", "");
    EXPECT_EQ(rewards, 1);
}

TEST_F(BridgesTest, OffAndroidThePackageNameIsTheTestName) {
    EXPECT_EQ(AndroidJavaClassMgr::Instance().GetPackageName(), "com.keyhole.desktop");
    AndroidJavaClassMgr::SetTestPackageName("com.example.store");
    EXPECT_EQ(AndroidJavaClassMgr::Instance().GetPackageName(), "com.example.store");
    // The name is static and TearDown does not touch it, so it is overwritten here; otherwise
    // later tests in this process would see com.example.store.
    AndroidJavaClassMgr::SetTestPackageName("");
    EXPECT_FALSE(Dravo_SDK::HasVideoAd());
}

// ---- the desktop sandbox ----

struct SandboxTest : BridgesTest {
    // Starts a new sandbox in place of the old one, so calling it again within a test plays the
    // next launch over the same data folder. It does not clear the queue or the collected answers;
    // a test that wants them empty must do that itself. The queue hook and the handlers are set
    // before Init, so an answer has somewhere to go from the start.
    void Use(DesktopChannelSdk::Mode mode) {
        auto owned = std::make_unique<DesktopChannelSdk>(mode, false);
        sandbox = owned.get();
        ChannelSdkInterface::Install(std::move(owned));
        DesktopChannelSdk::Later = [this](std::function<void()> f) { later.push_back(std::move(f)); };
        ChannelSdkInterface::Handlers h;
        h.onPay = [this](const std::string& json) { answers.push_back(json); };
        // Video results become plain strings in the same list as the payment JSON, so a test can
        // check the order across both kinds.
        h.onRewardVideo = [this](const ChannelRewardVideoParam& p) {
            answers.push_back(p.success ? "video ok" : "video fail");
        };
        sandbox->SetHandlers(std::move(h));
        sandbox->Init();
    }
    // Plays one later frame. The queue is moved out before the loop, so a callback that queues
    // another one adds it to the next Deliver and does not disturb the vector being walked.
    void Deliver() {
        auto now = std::move(later);
        later.clear();
        for (auto& f : now) f();
    }
    // Fills in the ID and name and leaves the rest at defaults, which is why the log line in the
    // manual mode test shows an empty productDesc.
    ChannelPayParams Product(const std::string& id) {
        ChannelPayParams p;
        p.productId = id;
        p.productName = "20金币";
        return p;
    }
    DesktopChannelSdk* sandbox = nullptr;
    std::vector<std::function<void()>> later;
    std::vector<std::string> answers;
};

TEST_F(SandboxTest, ManualModePaysNothingUntilAPanelSaysSo) {
    Use(DesktopChannelSdk::Mode::Manual);
    sandbox->Pay(Product("3"));
    EXPECT_TRUE(
        engine::Log::Contains("[channel-sdk] pay productName=\"20金币\" productDesc=\"\" productId=3"));
    EXPECT_EQ(sandbox->OpenPanel(), DesktopChannelSdk::Panel::Pay);
    // Flushing here proves that the request alone queued no answer; checking the list without a
    // flush would miss one that was merely waiting.
    Deliver();
    EXPECT_TRUE(answers.empty());
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::Pay);
    EXPECT_TRUE(answers.empty());  // never inside the request
    Deliver();
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"({"orderID":"sandbox-1","productID":"3","success":true})"}));
    EXPECT_EQ(sandbox->OpenPanel(), DesktopChannelSdk::Panel::None);
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::Pay);  // a second click has no request to answer
    Deliver();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SandboxTest, APendingOrderIsDeliveredOnceARunAndKeptUntilTheGameFinishesIt) {
    Use(DesktopChannelSdk::Mode::Manual);
    sandbox->Pay(Product("4"));
    // Numbers follow the requests: product 4 gets sandbox-1, 5 gets sandbox-2 and 3 gets
    // sandbox-3. The first two end up pending, one by choice and one by being replaced.
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::LeavePending);
    sandbox->Pay(Product("5"));
    sandbox->Pay(Product("3"));  // replaces 5 on the panel: 5 is left pending
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::Pay);
    Deliver();
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"({"orderID":"sandbox-3","productID":"3","success":true})"}));
    const std::string order4 = R"({"orderID":"sandbox-1","productID":"4","success":true})";
    const std::string order5 = R"({"orderID":"sandbox-2","productID":"5","success":true})";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        answers.clear();
        Use(DesktopChannelSdk::Mode::Manual);  // the next run; nothing was finished in the first
        // Three calls for at most two pending orders: the extra ones must not deliver an order
        // twice within a run.
        for (int i = 0; i < 3; ++i) sandbox->DeliverPendingOrder();
        Deliver();
        const std::vector<std::string> expected =
            run == 0 ? std::vector<std::string>{order4, order5} : std::vector<std::string>{order5};
        EXPECT_EQ(answers, expected);
        // Run 0 delivers orders 4 and 5 and then finishes sandbox-1, so run 1 delivers order 5
        // alone. Being delivered is not enough to remove an order; it takes FinishOrder.
        sandbox->FinishOrder("sandbox-1");
    }
    Use(DesktopChannelSdk::Mode::Manual);
    sandbox->Pay(Product("3"));  // order numbers go on across runs
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::Fail);
    Deliver();
    // Three numbers were used before the restarts, so this is sandbox-4, and a failed payment uses
    // up a number too. The list still holds order 5 from run 1, hence back().
    EXPECT_EQ(answers.back(), R"({"orderID":"sandbox-4","productID":"3","success":false})");
}

TEST_F(SandboxTest, TheExitPanelOverAPaymentGivesItBackOnCancel) {
    Use(DesktopChannelSdk::Mode::Manual);
    sandbox->Pay(Product("3"));
    int exits = 0;
    sandbox->Exit([&](bool) { ++exits; });  // the back key while the payment shows
    EXPECT_EQ(sandbox->OpenPanel(), DesktopChannelSdk::Panel::Exit);
    sandbox->ChooseExit(false);
    EXPECT_EQ(sandbox->OpenPanel(), DesktopChannelSdk::Panel::Pay);
    sandbox->ChoosePay(DesktopChannelSdk::PayChoice::Pay);
    Deliver();
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"({"orderID":"sandbox-1","productID":"3","success":true})"}));
    EXPECT_EQ(sandbox->OpenPanel(), DesktopChannelSdk::Panel::None);
    // Cancelling closes the panel without calling the exit callback, so the caller hears nothing
    // and the game goes on.
    EXPECT_EQ(exits, 0);
}

TEST_F(SandboxTest, VideoIsWatchedAfterItsCountdownOrFailsWhenClosedEarly) {
    Use(DesktopChannelSdk::Mode::Manual);
    sandbox->ShowRewardVideo({});
    sandbox->Update(1.f);
    sandbox->ChooseVideo(DesktopChannelSdk::VideoChoice::CloseEarly);
    // Time passing after the early close must not finish the closed video; if it did, an extra
    // "video ok" would appear in the list.
    sandbox->Update(5.f);
    sandbox->ShowRewardVideo({});
    // Taken from the constant plus a margin, so the test still passes the end of the countdown if
    // its length changes.
    sandbox->Update(DesktopChannelSdk::kVideoSeconds + 0.1f);
    Deliver();
    EXPECT_EQ(answers, (std::vector<std::string>{"video fail", "video ok"}));
}

TEST_F(SandboxTest, AutoModeAnswersEveryRequestWithSuccessOnALaterFrame) {
    Use(DesktopChannelSdk::Mode::Auto);
    sandbox->Pay(Product("3"));
    sandbox->ShowRewardVideo({});
    EXPECT_TRUE(answers.empty());
    // No panel choice and no Update come before this: both answers are already queued, in request
    // order, and one flush brings them.
    Deliver();
    EXPECT_EQ(answers, (std::vector<std::string>{R"({"orderID":"sandbox-1","productID":"3","success":true})",
                                                 "video ok"}));
}

// ---- the real game ----

TEST(PlatformPlayerRun, ConsentOnTheFirstLaunchOnlyAndTheBackKeyExitFlow) {
    // Scratch is called once for both launches. Calling it again before the second would erase the
    // consent that launch is meant to find.
    const auto dir = Scratch("run");
    // Starts at a value other than 0, so a run that never sets the code cannot pass as a clean
    // exit.
    int code = -1;
    // First launch: the dialog waits; accepting it writes the page and the consent.
    std::string out =
        RunPlayer(dir,
                  "wait 1\nexpect-active PrivacyDialog\nscreenshot " + (dir / "privacy.png").string() +
                      "\nclick PrivacyDialog/Panel/Accept\nframes 2\nexpect-inactive PrivacyDialog\n",
                  "--fresh-data --sdk manual --language en", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "termsandprivacy.html"));
    // Second launch: no dialog; back shows the exit panel, cancel goes on, exit ends with 0.
    const auto script =
        std::string("wait 1\nexpect-active ChannelSdkSandbox\n") +
        "expect-inactive ChannelSdkSandbox/Exit\nkey back\nframes 2\n"
        "expect-active ChannelSdkSandbox/Exit\nscreenshot " +
        (dir / "exit.png").string() +
        "\nclick ChannelSdkSandbox/Exit/Cancel\nframes 2\nexpect-inactive ChannelSdkSandbox/Exit\n"
        "key back\nframes 2\nclick ChannelSdkSandbox/Exit/Exit\nexpect-quit 0\n";
    // No --fresh-data this time, so the data written by the first launch is kept.
    out = RunPlayer(dir, script, "--sdk manual --language en", code);
    EXPECT_EQ(code, 0) << out;
    // The second script does not name the dialog either, so a mention in the output would not stem
    // from the script's text.
    EXPECT_EQ(out.find("PrivacyDialog"), std::string::npos) << out;
    EXPECT_NE(out.find("[channel-sdk] answer exit cancel"), std::string::npos) << out;
    EXPECT_NE(out.find("[channel-sdk] answer exit exit"), std::string::npos) << out;
    EXPECT_NE(out.find("submitGameData dataType=5"), std::string::npos) << out;
}

TEST(PlatformPlayerRun, AnUnhandledExitQuitsTheGameByItself) {
    const auto dir = Scratch("run");
    int code = -1;
    const std::string out = RunPlayer(dir, "wait 1\nkey back\nexpect-quit 0\n",
                                      "--fresh-data --sdk auto --sdk-exit unhandled", code);
    EXPECT_EQ(code, 0) << out;
    // One back key ends the game with no panel choice made, so no exit answer may be logged.
    EXPECT_EQ(out.find("answer exit"), std::string::npos) << out;
}
}  // namespace
