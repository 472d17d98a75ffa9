// The player end to end: templates shown from the built bundles, screenshots through the
// renderer headless and in a window (SDL's offscreen video driver), clear failures for a
// missing template, missing bundles and an unwritable screenshot, and messages by name.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/app/MessageDelivery.h"
#include "engine/automation/SampleClickCounter.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The process id keeps test runs at the same time out of each other's folders, and the removal
// clears leftovers should an id come round again.
fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("keyhole_present_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A picture that cannot be loaded leaves -1 in each channel, a value no real pixel has.
struct Rgb {
    int r = -1, g = -1, b = -1;
};

Rgb PixelAt(const fs::path& png, int x, int y, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded)
        return {};
    // After conversion the bytes are red, green, blue, alpha in that order whatever the file
    // holds. A row takes pitch bytes, which can be more than 4 * w, so the offset is y * pitch + x
    // * 4. x and y must lie inside the picture, and the pixel is copied before the surface is
    // freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = s->w;
    h = s->h;
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

struct Outcome {
    int code = -1;
    std::string err;
};

// Runs in a data folder of this test's own (a run locks its folder; the player's own is not ours).
Outcome RunApp(std::vector<std::string> args) {
    const fs::path data =
        fs::path(KEYHOLE_BINARY_DIR) / "test-data" / ("app_present_" + std::to_string(::getpid()));
    fs::create_directories(data);
    args.insert(args.begin(), {"--data-dir", data.string()});
    App app;
    // Stderr is collected just around the run, and the capture must be ended before the next one
    // can start, as tests call RunApp in a loop.
    testing::internal::CaptureStderr();
    Outcome out;
    out.code = app.Run(args, nullptr);
    out.err = testing::internal::GetCapturedStderr();
    return out;
}

// The sample's button is terracotta (#C8553D) at canvas (0, -50); the corners are the black clear colour.
void ExpectSamplePicture(const fs::path& png, int width, int height) {
    int w = 0, h = 0;
    // Positions are given for a canvas 1136 wide and scaled to the picture. At 1136x640 the button
    // is read at (568 - 95, 320 + 50) = (473, 370); at 568x320 the scale is 0.5 and the point is
    // (236, 185). The canvas counts y upwards and the picture downwards, so -50 becomes +50.
    const float scale = static_cast<float>(width) / 1136.f;
    // Left of the caption, on the button's face.
    const Rgb button = PixelAt(png, static_cast<int>(width / 2 - 95 * scale),
                               static_cast<int>(height / 2 + 50 * scale), w, h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_GT(button.r, 150);
    EXPECT_LT(button.g, 120);
    const Rgb corner = PixelAt(png, 3, 3, w, h);
    // A sum of 0 means black, as channels of a loaded picture are not negative; a failed load
    // would give -3.
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

class AppPresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The final 0 keeps a driver the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // FailuresAreClearAndExitWithOne sets this variable; removing it here, which happens after
        // a failed check too, keeps it from the tests that need the build's bundles.
        unsetenv("KEYHOLE_STREAMING_ASSETS");
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(AppPresentTest, HeadlessTemplateScreenshotAtTheScreenSize) {
    struct Case {
        std::vector<std::string> size;
        int w, h;
    };
    // The first case passes no size and so checks the default of 1136x640; the second halves it,
    // which keeps the shape and lets the same sample points serve.
    for (const Case& c : {Case{{}, 1136, 640}, Case{{"--width", "568", "--height", "320"}, 568, 320}}) {
        SCOPED_TRACE(c.w);
        const fs::path png = dir / ("shot" + std::to_string(c.w) + ".png");
        std::vector<std::string> args{"--headless", "--template", "SampleButton", "--screenshot",
                                      png.string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const Outcome run = RunApp(args);
        ASSERT_EQ(run.code, 0) << run.err;
        ExpectSamplePicture(png, c.w, c.h);
    }
    EXPECT_TRUE(Log::Contains("template SampleButton shown as Canvas/SampleButton"));
}

TEST_F(AppPresentTest, WindowedRunOpensAWindowDrawsAndEndsAfterItsFrames) {
    const fs::path png = dir / "window.png";
    const Outcome run = RunApp({"--frames", "3", "--template", "SampleButton", "--screenshot", png.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Log::Contains("window 1136x640 on"));
    ExpectSamplePicture(png, 1136, 640);
}

TEST_F(AppPresentTest, FailuresAreClearAndExitWithOne) {
    // The folder exists but holds nothing, so the failure comes from the missing bundle list. The
    // cases keep a pointer to this path's text, so it has to outlive them.
    const fs::path emptyBundles = dir / "nothing";
    fs::create_directories(emptyBundles);
    struct Case {
        std::vector<std::string> args;
        const char* streaming;  // KEYHOLE_STREAMING_ASSETS, or none for the build's folder
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--template", "Nope"},
         nullptr,
         "--template Nope: no template \"Nope\" in the prefabs bundle"},
        {{"--headless", "--template", "SampleButton"},
         emptyBundles.c_str(),
         "--template SampleButton: cannot read the bundle list"},
        {{"--headless", "--template", "SampleButton", "--screenshot",
          (dir / "no/such/folder/x.png").string()},
         nullptr,
         "screenshot " + (dir / "no/such/folder/x.png").string() + " failed: cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.streaming)
            setenv("KEYHOLE_STREAMING_ASSETS", c.streaming, 1);
        else
            unsetenv("KEYHOLE_STREAMING_ASSETS");
        const Outcome run = RunApp(c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(AppPresentTest, ScriptShowsTemplatesAndNamesTheFailingLine) {
    const fs::path script = dir / "s.ks";
    std::ofstream(script) << "template SampleButton\n"
                             "click SampleButton/Button\n"
                             "expect-text SampleButton/Status \"Clicked 1\"\n"
                             "template Nope\n";
    const Outcome run = RunApp({"--headless", "--script", script.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("line 4: template Nope: no template \"Nope\""), std::string::npos) << run.err;
}

TEST_F(AppPresentTest, ScriptScreenshotsLandInTheOutputFolder) {
    const fs::path out = dir / "out";  // made by the run: it does not exist yet
    const fs::path elsewhere = dir / "abs.png";
    const fs::path script = dir / "s.ks";
    std::ofstream(script) << "template SampleButton\n"
                             "screenshot shot.png\n"
                             "screenshot "
                          << elsewhere.string() << "\n";
    const Outcome run = RunApp({"--headless", "--output-dir", out.string(), "--script", script.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(out / "shot.png"));
    EXPECT_TRUE(fs::is_regular_file(elsewhere));  // an absolute path is taken as written
    EXPECT_FALSE(fs::exists("shot.png"));

    // Only the output folder itself is made: a missing subfolder fails as before, with its path.
    std::ofstream(script) << "template SampleButton\nscreenshot no/such/x.png\n";
    const Outcome missing = RunApp({"--headless", "--output-dir", out.string(), "--script", script.string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("line 2: screenshot: cannot write " + (out / "no/such/x.png").string()),
              std::string::npos)
        << missing.err;
}

TEST(MessageDeliveryTest, TheDefaultSenderCallsReflectedMethodsAndComesBackAfterATestSender) {
    Log::SetEcho(false);
    Log::Clear();
    Scene scene;
    SceneObject* receiver = scene.CreateRoot("Canvas")->CreateChild("Receiver");
    auto* label = receiver->AddComponent<Text>();
    auto* counter = receiver->AddComponent<SampleClickCounter>();
    counter->m_Label = Ref<Text>(label);
    // NoSuchMethod is on the list, so its refusal comes from the search for a method and not from
    // the list.
    MessageDelivery::Allow("Receiver", {"Btn_Count", "SetPrefix", "NoSuchMethod"});
    // The second round repeats the checks after SetSender(nullptr), which shows that the default
    // sender is back in force. The count runs on: the label reads "Pressed 1", then "Pressed 2".
    // The delivery made through the test sender fails without reaching the counter; had it
    // counted, the second round would read "Pressed 3".
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(MessageDelivery::Deliver("Receiver", "Btn_Count", ""));
        EXPECT_TRUE(MessageDelivery::Deliver("Receiver", "SetPrefix", "Pressed"));
        EXPECT_EQ(label->GetText(), "Pressed " + std::to_string(round + 1));
        EXPECT_FALSE(MessageDelivery::Deliver("Receiver", "NoSuchMethod", "x"));
        MessageDelivery::SetSender(
            [](SceneObject&, const std::string&, const std::string&) { return false; });
        EXPECT_FALSE(MessageDelivery::Deliver("Receiver", "Btn_Count", ""));
        MessageDelivery::SetSender(nullptr);  // the default again
    }
    EXPECT_EQ(Log::Count("NoSuchMethod to Receiver dropped: no component has that method"), 2u);
    EXPECT_FALSE(Log::Contains("no component there takes it"));  // reported once, not twice
    MessageDelivery::ClearAllowed();
}
