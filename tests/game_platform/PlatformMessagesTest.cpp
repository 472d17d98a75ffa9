// Messages from outside reach only the platform receiver's own methods: the real game, a script
// standing for the Android side, and the gold that a forged message must not give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game_mission/PlayerRun.h"

namespace {

std::filesystem::path Scratch(const std::string& leaf) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-scratch" / "game_platform" /
               (std::string(info->test_suite_name()) + "." + info->name()) / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PlatformMessages, OnlyTheReceiversOwnMethodsPassAndNothingElseGivesGold) {
    struct Case {
        const char* line;
        bool passes;
        const char* logged;  // a line the run must log
        const char* gold;    // saved afterwards
    };
    const Case cases[] = {
        {"message DravoSDK PrivacyCall accept", true, "=====同意了隐私协议========", "3"},
        {"message DravoSDK onPayResultSuccess {\"productId\":\"5\"}", true, "", "3"},
        {"message DravoSDK onExitSDK x", true, "", "3"},
        {"message DravoSDK onVideoReward", true, "", "3"},
        {"message Window_Start Btn_AddGold", false, "refused: not a platform receiver method", "3"},
        {"message ChannelSdkRegister OnPayResult {\"success\":true,\"productID\":\"5\"}", false,
         "refused: not a platform receiver method", "3"},
        {"message ChannelSdkRegister ExitGame", false, "refused: not a platform receiver method", "3"},
        {"message DravoSDK Btn_AddGold", false, "refused: not a platform receiver method", "3"},
        {"message NoSuchObject PrivacyCall x", false, "refused: not a platform receiver method", "3"},
        {"message DravoSDK PrivacyCall bad\xff\xfe", false, "refused: its text is not a short UTF-8 line",
         "3"},
        {"message DravoSDK PrivacyCall a\x01z", false, "refused: its text is not a short UTF-8 line", "3"},
        // The test tool is another command, never the platform's path.
        {"test-call Window_Start Btn_AddGold", true, "", "503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto dir = Scratch("run");
        const std::string script =
            std::string("frames 10\n") + c.line + "\nframes 3\nexpect-saved Setting Gold " + c.gold + "\n";
        int code = -1;
        const std::string out = RunPlayer(dir, script, "--fresh-data --language en", code);
        EXPECT_EQ(code == 0, c.passes) << out;
        if (*c.logged) {
            EXPECT_NE(out.find(c.logged), std::string::npos) << out;
        }
        if (c.passes)
            continue;
        // A refused message stops the script at its own line: the gold is checked separately.
        int after = -1;
        const std::string check =
            RunPlayer(dir, "frames 2\nexpect-saved Setting Gold 3\n", "--language en", after);
        EXPECT_EQ(after, 0) << check;
    }
}

}  // namespace
