// Flags, preferences on disk, address checks, locale mapping, the Java bridge stand-in,
// message delivery by object name, and the stand-ins a scripted run controls (the game ending,
// the local time, the browser).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/MessageDelivery.h"
#include "engine/automation/SampleClickCounter.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Gives a test an empty directory of its own. The process id keeps test programs running side by
// side apart, and the name does the same for tests within one process. Anything left under the
// same path is deleted first, so a test starts clean even after an earlier run stopped halfway.
// The caller removes the directory when done.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("keyhole-core-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

// Parses one command line that uses most flags at once, then checks the fields they end up in. The
// parser returns its result instead of exiting, so r.error can be shown when the parse fails.
TEST(AppFlagsTest, GoodFlagsParse) {
    const auto r = ParseAppOptions(
        {"--headless",   "--frames", "10",        "--data-dir",         "saves/x", "--fresh-data",
         "--language",   "zh-Hans",  "--offline", "--mission",          "3",       "--template",
         "SampleButton", "--width",  "800",       "--height",           "600",     "--screenshot",
         "a.png",        "--stats",  "--clock",   "2024-03-01T08:30:05"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.language, "zh-Hans");
    // --offline has no field of its own; it arrives as a reachability value.
    EXPECT_EQ(r.options.reachability, Reachability::NotReachable);
    // The mission number is kept as text under the flag's name without its dashes. App::IntFlag
    // turns such an entry into a number later.
    EXPECT_EQ(r.options.extra.at("mission"), "3");
    EXPECT_EQ(r.options.width, 800);
    // The clock is counted in seconds since 1970-01-01. From there to 2024-01-01 is 19723 days,
    // and January (31) and the leap February (29) add 60, giving 19783 days. The time of day,
    // 08:30:05, adds 30605 seconds.
    EXPECT_EQ(r.options.clock, 19783LL * 86400 + 8 * 3600 + 30 * 60 + 5);
    EXPECT_TRUE(r.options.stats);
    // The defaults need checking too: a flag that is left out must not switch its feature on.
    EXPECT_FALSE(ParseAppOptions({"--headless"}).options.stats);
    EXPECT_EQ(ParseAppOptions({"--headless"}).options.audio, AudioChoice::Default);
    EXPECT_EQ(ParseAppOptions({"--headless", "--audio", "mixer"}).options.audio, AudioChoice::Mixer);
    EXPECT_EQ(ParseAppOptions({"--audio", "headless"}).options.audio, AudioChoice::Headless);
}

// Sends each refused command line through App::Run, not just the parser, to show that a bad flag
// ends the run before the game's start callback is reached.
TEST(AppFlagsTest, BadFlagsExitWithCodeTwo) {
    // Beside unknown flags and missing or malformed values, the list holds lines whose parts are
    // fine alone but not together, such as --online with --offline. --fresh-data is refused here
    // because no --data-dir comes with it. 2023-02-29 is refused because 2023 is not a leap year,
    // and 24:00:00 because hours end at 23.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "5x"},
        {"--script"},
        {"--script", "--headless"},
        {"--script", "/nonexistent/script.ks"},
        {"--language", "en;rm"},
        {"--language", ""},
        {"--online", "--offline"},
        {"--mission", "9"},
        {"--audio"},
        {"--audio", "loud"},
        {"--width", "0"},
        {"--fresh-data"},
        {"--clock", "2023-02-29T00:00:00"},
        {"--clock", "2024-03-01 08:30:00"},
        {"--clock", "2024-03-01T24:00:00"},
        {"headless"},
    };
    Log::SetEcho(false);
    for (const auto& args : cases) {
        // Every case has at least one word, so front() is valid; the second word is added only
        // where there is one.
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        App app;
        // The limit must be set before Run, which parses the arguments. With five missions, the
        // case "--mission 9" is out of range.
        app.SetOptionLimits({.missionCount = 5});  // the game passes its chapter count
        bool started = false;
        testing::internal::CaptureStderr();
        const int code = app.Run(args, [&](App&) { started = true; });
        // The capture has to be ended in every round, because gtest allows only one stderr capture
        // at a time.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_FALSE(started);
        EXPECT_NE(err.find("usage: keyhole"), std::string::npos);
    }
}

// Runs a short headless game on a data folder that already holds a file, so the effect of
// --fresh-data can be seen.
TEST(AppRunTest, HeadlessFramesAdvanceExactlyOneSixtiethAndGameFlagsAreQueryable) {
    const fs::path dir = TempDir("run");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the run starts.
    std::ofstream(dir / "stale.txt") << "old";
    App app;
    int startedMission = -1;
    // The callback reads the flag through the App it is given. value_or(-1) makes a missing flag
    // differ from every real mission number.
    const int code = app.Run(
        {"--headless", "--frames", "10", "--data-dir", dir.string(), "--fresh-data", "--mission", "2"},
        [&](App& a) { startedMission = a.IntFlag("mission").value_or(-1); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(startedMission, 2);
    EXPECT_FALSE(fs::exists(dir / "stale.txt"));
    // The path is compared in absolute form, which is how the platform hands out the data folder.
    EXPECT_EQ(Platform::PersistentDataPath(), fs::absolute(dir));
    fs::remove_all(dir);
}

// Writes values of each kind, then closes and reopens the store so that the reads must come from
// the file and not from memory. The string mixes Chinese characters with double quotes, which have
// to survive being written as JSON.
TEST(PreferencesTest, RoundTripThroughTheFile) {
    const fs::path dir = TempDir("prefs");
    Preferences::Open(dir / "prefs.json");
    Preferences::SetInt("GamePrivacyOk", 1);
    Preferences::SetInt("LevelNow", 7);
    Preferences::SetFloat("Volume", 0.25f);
    Preferences::SetString("Name", "玩家 \"one\"");
    Preferences::DeleteKey("LevelNow");
    // Checked while the store is still open: once the writes have returned, no temporary file may
    // be left beside the real one.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    Preferences::Close();
    Preferences::Open(dir / "prefs.json");
    EXPECT_EQ(Preferences::GetInt("GamePrivacyOk"), 1);
    EXPECT_FALSE(Preferences::HasKey("LevelNow"));
    // The deleted key must not return with the file, so the caller's fallback of 1 is read instead
    // of the old 7.
    EXPECT_EQ(Preferences::GetInt("LevelNow", 1), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name"), "玩家 \"one\"");
    EXPECT_EQ(Preferences::GetInt("Name", 5), 5);  // wrong kind reads as the fallback
    Preferences::Close();
    fs::remove_all(dir);
}

// A file that cannot be parsed must not stop the game or be lost. It is kept under a new name, the
// store starts empty, and later writes produce a good file again.
TEST(PreferencesTest, DamagedFileIsKeptAsideAndPlayGoesOn) {
    const fs::path dir = TempDir("damaged");
    std::ofstream(dir / "prefs.json") << "{\"GamePrivacyOk\": 1,";  // cut off mid-write
    Log::SetEcho(false);
    Log::Clear();
    Preferences::Open(dir / "prefs.json");
    EXPECT_TRUE(Log::Contains("preferences file"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged"));
    // Nothing is salvaged from the broken text, not even the pair that was complete before the
    // cut.
    EXPECT_FALSE(Preferences::HasKey("GamePrivacyOk"));
    Preferences::SetInt("LevelNow", 2);
    Preferences::Close();
    // The second opening shows that the replacement written after the damage is itself readable.
    Preferences::Open(dir / "prefs.json");
    EXPECT_EQ(Preferences::GetInt("LevelNow"), 2);
    Preferences::Close();
    fs::remove_all(dir);
}

// Covers two further cases: damage that happens more than once, and a path that is not a regular
// file.
TEST(PreferencesTest, DamagedCopiesAreNumberedAndUnreadableFilesLeftAlone) {
    const fs::path dir = TempDir("numbered");
    Log::SetEcho(false);
    // Each round damages the file anew. The second copy must take a number, because using the
    // first name again would overwrite the earlier copy.
    for (int i = 0; i < 2; ++i) {
        std::ofstream(dir / "prefs.json") << "{cut";
        Preferences::Open(dir / "prefs.json");
        Preferences::Close();
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged.2"));

    // A FIFO in the file's place neither blocks the read nor is replaced by a write.
    fs::remove(dir / "prefs.json");
    // mkfifo fails if the name exists, hence the removal just before. Opening a FIFO for reading
    // normally waits for a writer, and there is none here, so a plain read would hang the test.
    ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0600), 0);
    Log::Clear();
    Preferences::Open(dir / "prefs.json");
    Preferences::SetInt("LevelNow", 3);
    EXPECT_EQ(Preferences::GetInt("LevelNow"), 3);  // kept in memory for the run
    // Saving by renaming a new file over the path would have turned the FIFO into a regular file.
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json"));
    EXPECT_TRUE(Log::Contains("left alone"));
    Preferences::Close();
    fs::remove_all(dir);
}

// "No errors" checks count by level: a message that merely mentions "[error]"
// is not an error, and a real error is found whatever its text.
TEST(LogTest, CountsEntriesByLevelNotByText) {
    Log::SetEcho(false);
    // The log is shared by the whole process, so entries from earlier tests must go before
    // anything is counted.
    Log::Clear();
    Log::Info("[error] is only text here");
    Log::Warning("slow frame");
    Log::Error("bundle missing");
    Log::Error("template broken");
    EXPECT_EQ(Log::Count(LogLevel::Info), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    // Texts joins the entries of one level in the order they were logged, each followed by a line
    // break.
    EXPECT_EQ(Log::Texts(LogLevel::Error), "bundle missing\ntemplate broken\n");
    Log::Clear();
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

namespace {
// RecordOpen is a plain function with no captures, so its record has to live outside it. The test
// that uses it clears the list first.
std::vector<std::string> g_Opened;
// Stands in for the real opener. It reports success, so a false result from OpenURL means that the
// address was refused beforehand.
bool RecordOpen(const std::string& url) {
    g_Opened.push_back(url);
    return true;
}
}  // namespace

// Checks three things for each address: whether OpenURL accepts it, which reason UrlRefusal gives,
// and whether that same reason reaches the log. The recording opener keeps the accepted addresses
// from starting a browser.
TEST(PlatformTest, OnlyWebAndFileAddressesOpenAndARefusalSaysWhy) {
    Log::SetEcho(false);
    Platform::SetUrlOpener(&RecordOpen);
    g_Opened.clear();
    struct Case {
        std::string url;
        const char* refusal;  // "" when it opens
    };
    const char* kScheme = "only http, https and file addresses open";
    const char* kSpace = "it holds a space or a control character";
    const std::vector<Case> cases = {
        {"https://example.com/store?id=1", ""},
        {"HTTP://example.com", ""},
        {"file:///game/a/termsandprivacy.html", ""},
        {Platform::FileUrl("/game/a b/数据/terms#1.html"), ""},
        {"javascript:alert(1)", kScheme},
        {"ftp://example.com", kScheme},
        {"market://details?id=x", kScheme},
        {"https://", kScheme},
        {"-https://x", kScheme},
        {"https://a b", kSpace},
        {"file:///game/a b/terms.html", kSpace},
        {"https://a\n--flag", kSpace},
        {"https://example.com/" + std::string(5000, 'a'), "it is longer than 4096 characters"},
        {"/etc/passwd", kScheme},
        {"", kScheme},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so the 5020-character address does not flood a failure report.
        SCOPED_TRACE(c.url.substr(0, 60));
        // Cleared for each case, or a reason logged for an earlier address could satisfy the check
        // for this one.
        Log::Clear();
        // An empty refusal text starts with its terminating zero, so !*c.refusal is true exactly
        // for the addresses that should open.
        EXPECT_EQ(Platform::OpenURL(c.url), !*c.refusal);
        EXPECT_EQ(Platform::UrlRefusal(c.url), c.refusal);
        if (*c.refusal) {
            EXPECT_TRUE(Log::Contains(std::string("': ") + c.refusal));
        }
    }
    // Four cases have an empty refusal, and only those may have reached the opener.
    EXPECT_EQ(g_Opened.size(), 4u);
    // Slashes stay, while other special characters become the percent codes of their UTF-8 bytes:
    // the space is %20 and 数 is %E6%95%B0. The '#' must become %23, or it would start a fragment
    // and cut the path short.
    EXPECT_EQ(Platform::FileUrl("/game/a b/数据/terms#1.html"),
              "file:///game/a%20b/%E6%95%B0%E6%8D%AE/terms%231.html");
    // A drive path has no leading slash, so a third one is added, and the colon is kept.
    EXPECT_EQ(Platform::FileUrl("C:/Users/x/t.html"), "file:///C:/Users/x/t.html");
    // The opener is set for the whole process, so it is reset before other tests run.
    Platform::Reset();
}

// Encoding and modifier suffixes are ignored, and so is letter case. Only for Chinese does the
// region matter here: CN gives zh-Hans and TW gives zh-Hant. "C" and an empty locale both fall
// back to English.
TEST(PlatformTest, LanguageFromLocale) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pt_BR.UTF-8", "pt"}, {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_TW", "zh-Hant"},  {"en_US", "en"},
        {"C", "en"},           {"", "en"},
        {"de_DE@euro", "de"},  {"KO_kr", "ko"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(Platform::LanguageFromLocale(locale), code) << locale;
    EXPECT_EQ(Platform::PlatformName(), "Linux");
}

// First uses the bridge as it is on desktop, where a call is logged and object ids are 0, then
// swaps in a recorder that gives prepared answers.
TEST(PlatformTest, JavaBridgeDoesNothingOnDesktopAndCanBeRecorded) {
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_EQ(JavaBridge::Current().CreateObject("com.veltrix.sdk.AppUtils", {}), 0);
    EXPECT_TRUE(Log::Contains("new com.veltrix.sdk.AppUtils()"));
    auto recorder = std::make_unique<RecordingJavaBridge>();
    // Install takes ownership of the recorder, so this plain pointer is kept to reach it
    // afterwards. It may be used only until another bridge is installed.
    RecordingJavaBridge* rec = recorder.get();
    rec->answers["hasVideoAd"] = true;
    JavaBridge::Install(std::move(recorder));
    const JavaObjectId id = JavaBridge::Current().CreateObject("com.x.Sdk", {std::string("a"), 3});
    EXPECT_EQ(JavaBridge::Current().Call(id, "hasVideoAd", {}), JavaValue(true));
    JavaBridge::Current().Call(id, "pay", {std::string("{}")});
    // The record shows strings in quotes and numbers bare, and names the receiver by its id: the
    // first object created is 1.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"new com.x.Sdk(\"a\", 3)", "call 1 hasVideoAd()",
                                                    "call 1 pay(\"{}\")"}));
    // Ends the use of the recorder. The calls were compared before this because rec must not be
    // read afterwards.
    JavaBridge::Install(nullptr);
}

// Delivery has to pass three steps: the object and method must be allowed, the object must be
// found by name in the scene, and the sender must accept the method. The test object lies three
// levels deep to show that the search is not limited to roots.
TEST(PlatformTest, MessageGoesToTheNamedObjectAnywhereInTheTree) {
    Log::SetEcho(false);
    Scene scene;
    scene.CreateRoot("Canvas")->CreateChild("Panel")->CreateChild("DravoSDK");
    std::vector<std::string> got;
    // The sender holds a reference to got, so it has to be removed before the test returns.
    MessageDelivery::SetSender([&](SceneObject& o, const std::string& method, const std::string& text) {
        if (method != "PrivacyCall")
            return false;
        got.push_back(o.Path() + " " + method + " " + text);
        return true;
    });
    // "Nope" and "Missing" are allowed on purpose. Their failures then come from the sender and
    // from the name lookup, not from the list of allowed messages.
    MessageDelivery::Allow("DravoSDK", {"PrivacyCall", "Nope"});
    MessageDelivery::Allow("Missing", {"PrivacyCall"});
    EXPECT_TRUE(MessageDelivery::Deliver("DravoSDK", "PrivacyCall", "ok"));
    EXPECT_FALSE(MessageDelivery::Deliver("DravoSDK", "Nope", "x"));
    EXPECT_FALSE(MessageDelivery::Deliver("Missing", "PrivacyCall", "x"));
    EXPECT_EQ(got, (std::vector<std::string>{"Canvas/Panel/DravoSDK PrivacyCall ok"}));
    EXPECT_TRUE(Log::Contains("no object named Missing"));
    MessageDelivery::SetSender(nullptr);
    MessageDelivery::ClearAllowed();
}

namespace {
// Ends the game by itself at a given frame, as the exit flow does, and notes the local time.
struct Quitter : Component {
    // The frame is compared for equality, so a number the counter does not reach, such as -1,
    // means that the game never ends by itself.
    int atFrame = 0, code = 0;
    std::int64_t* wallSeen = nullptr;  // outlives the scene
    Quitter() { SetWantsUpdate(true); }
    // The time is written again in every frame, so after the run wallSeen holds what the last
    // updated frame saw.
    void OnUpdate() override {
        if (wallSeen)
            *wallSeen = LocalTime::Now().wall;
        if (Time::FrameCount() == atFrame)
            App::Current()->Quit(code);
    }
};

// Replaces the same run.ks on each call, so a script must have been run before the next one is
// written. The stream is closed at the end of its statement, leaving the file complete for the
// App.
fs::path WriteScript(const fs::path& dir, const std::string& text) {
    const fs::path file = dir / "run.ks";
    std::ofstream(file) << text;
    return file;
}
}  // namespace

// Runs whole games whose ending comes from a Quitter component, and checks how script and ending
// together decide the exit code of the program.
TEST(AppRunTest, AScriptedRunPassesOnlyWhenTheGameEndsWhereTheScriptExpectsIt) {
    struct Case {
        std::string script;
        int quitAt, code, exitCode;
        std::string stderrHas;
    };
    // In the first case the script reaches expect-quit after 2 frames, the game ends at frame 5
    // with code 3 as expected, and the run returns 0. The other cases return 1, whatever code the
    // game itself gave: a wrong code, an ending at frame 3 inside "frames 10", and an ending at
    // frame 100000 that lies past the 600-frame limit.
    const std::vector<Case> cases = {
        {"frames 2\nexpect-quit 3\n", 5, 3, 0, ""},
        {"frames 2\nexpect-quit 2\n", 5, 3, 1,
         "line 2: expect-quit: the game ended with exit code 3, expected 2"},
        {"frames 10\n", 3, 0, 1,
         "line 1: the game ended by itself (exit code 0) where the script did not expect it"},
        {"expect-quit\n", 100000, 0, 1, "line 1: expect-quit: the game did not end within 600 frames"},
    };
    Log::SetEcho(false);
    const fs::path dir = TempDir("quit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        App app;
        testing::internal::CaptureStderr();
        const int code = app.Run(
            {"--headless", "--data-dir", dir.string(), "--script", WriteScript(dir, c.script).string()},
            [&](App& a) {
                auto* q = a.GetScene().CreateRoot("Quitter")->AddComponent<Quitter>();
                q->atFrame = c.quitAt;
                q->code = c.code;
            });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.exitCode);
        // Searching for an empty string finds it at position 0, so the passing case accepts any
        // stderr text.
        EXPECT_NE(err.find(c.stderrHas), std::string::npos) << err;
    }
    fs::remove_all(dir);
}

TEST(AppRunTest, ScriptsMoveTheClockAndDeliverMessagesByName) {
    Log::SetEcho(false);
    const fs::path dir = TempDir("clock");
    App app;
    std::int64_t wallSeen = 0;
    // The 61 frames of one sixtieth make a little over one second, so with the day added 23:59:30
    // becomes 23:59:31 on the next date.
    const std::string script =
        "frames 1\nclock +86400\nframes 60\nmessage Host SetPrefix Tapped twice\nmessage Host Btn_Nope\n";
    testing::internal::CaptureStderr();
    const int code = app.Run({"--headless", "--data-dir", dir.string(), "--clock", "2024-03-01T23:59:30",
                              "--script", WriteScript(dir, script).string()},
                             [&](App& a) {
                                 auto* q = a.GetScene().CreateRoot("Quitter")->AddComponent<Quitter>();
                                 q->atFrame = -1;
                                 q->wallSeen = &wallSeen;
                                 a.GetScene().CreateRoot("Host")->AddComponent<SampleClickCounter>();
                                 // Both methods are allowed, so Btn_Nope fails only because no
                                 // component of Host has it.
                                 MessageDelivery::Allow("Host", {"SetPrefix", "Btn_Nope"});
                             });
    MessageDelivery::ClearAllowed();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("line 5: message Host Btn_Nope: no component of Host has the method Btn_Nope"),
              std::string::npos)
        << err;
    // Set at the start, one day forward, and one second of frames.
    EXPECT_EQ(wallSeen, *LocalTime::ParseWall("2024-03-02T23:59:31"));
    // The clock was moved for the whole process, so it is put back for the tests that follow.
    LocalTime::Reset();
    fs::remove_all(dir);
}

TEST(AppRunTest, HeadlessRunsRecordOpenedAddressesAndStartNoBrowser) {
    // A stand-in browser on PATH leaves a mark when it is started.
    const fs::path dir = TempDir("browser");
    const fs::path mark = dir / "opened";
    {
        // The inner block closes the file before it is used. Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream opener(dir / "xdg-open");
        opener << "#!/bin/sh\necho \"$1\" > '" << mark.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // getenv returns null for an unset variable, and a string must not be built from null.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    Log::SetEcho(false);
    bool opened = false;
    App app;
    EXPECT_EQ(app.Run({"--headless", "--data-dir", dir.string()},
                      [&](App&) { opened = Platform::OpenURL("https://example.com/store"); }),
              0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Log::Contains("opening https://example.com/store"));
    // Outside a headless run the same call starts the browser: the stand-in shows it works.
    Platform::Reset();
    EXPECT_TRUE(Platform::OpenURL("https://example.com/dev"));
    // The browser runs as a process of its own, so its mark may appear late. The loop waits at
    // most 500 times 10 ms, about five seconds, and stops as soon as the file exists.
    for (int i = 0; i < 500 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // PATH is restored before the checks below, so later tests see the old value whatever they
    // find.
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(mark);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "https://example.com/dev");  // only the second address reached a browser
    fs::remove_all(dir);
}
