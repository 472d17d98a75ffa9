// The log viewer overlay over a live canvas: it follows the log while open, sits on top and
// swallows clicks meant for the game, closes through its button, and keeps only the newest lines.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogViewer.h"

using namespace engine;

namespace {
// The game's button fills the whole 1136x640 canvas, so a click that gets past the viewer raises
// gameClicks wherever it lands.
struct LogViewerTest : ::testing::Test {
    LogViewerTest() {
        Log::SetEcho(false);
        Log::Clear();
        canvasObject->AddComponent<Canvas>();
        game = canvasObject->CreateChild("GameButton");
        game->Rect().SetSizeDelta({1136, 640});
        game->AddComponent<Image>();
        game->AddComponent<Button>()->AddListener([this] { ++gameClicks; });
        scene.Frame(1.f / 60);
    }
    // Runs before the scene member is destroyed, so a viewer left open by a failed test is closed
    // while its canvas still exists.
    ~LogViewerTest() override { LogViewer::Close(); }
    // Presses and releases at one point, then runs two frames so that changes taking effect on a
    // later frame are done before the caller looks.
    void Click(Vec2 at) {
        EventSystem::Of(scene).PointerDown(-1, at);
        EventSystem::Of(scene).PointerUp(-1, at);
        scene.Frame(1.f / 60);
        scene.Frame(1.f / 60);
    }
    Scene scene;
    SceneObject* canvasObject = scene.CreateRoot("Canvas");
    SceneObject* game = nullptr;
    int gameClicks = 0;
};
}  // namespace

TEST_F(LogViewerTest, FollowsTheLogOnTopAndClosesThroughItsButton) {
    Log::Info("first line <b>as written</b>");
    LogViewer* viewer = LogViewer::Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(LogViewer::Open(), viewer);  // one at a time
    // The last child is in front of its siblings, which puts the viewer over the game's button.
    EXPECT_EQ(canvasObject->Child(canvasObject->ChildCount() - 1), &viewer->Owner());
    EXPECT_EQ(viewer->ShownText(), "first line <b>as written</b>");

    // Written while the viewer is open: one frame must bring it in without reopening. Warnings get
    // a "[warning]" prefix, and plain information lines get none.
    Log::Warning("second");
    scene.Frame(1.f / 60);
    EXPECT_EQ(viewer->ShownText(), "first line <b>as written</b>\n[warning] second");
    EXPECT_EQ(canvasObject->Find("LogViewer/Frame/Lines")->GetComponent<Text>()->GetText(),
              viewer->ShownText());

    Click({0, 0});  // the middle of the screen: the game's button lies under the cover
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(LogViewer::IsOpen());

    SceneObject* close = canvasObject->Find("LogViewer/Close");
    ASSERT_NE(close, nullptr);
    // Clicks are given in world coordinates, so the centre of the button's own rectangle is
    // converted first.
    Click(close->Rect().LocalToWorld(close->Rect().LocalRect().Center()));
    EXPECT_FALSE(LogViewer::IsOpen());
    EXPECT_EQ(canvasObject->Find("LogViewer"), nullptr);
    // The same click as before now reaches the game, which shows that the viewer was what held it
    // back.
    Click({0, 0});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(LogViewerTest, KeepsTheNewestLinesAndToggles) {
    for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i));
    const std::string shown = LogViewer::Format(LogViewer::kMaxLines);
    // Newlines stand between lines with none at the end, so the number of lines is one more than
    // the number of newlines.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n') + 1, static_cast<long>(LogViewer::kMaxLines));
    EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), "line 99");
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "line 40");

    // Toggle returns the viewer when it opens one and null when it closes it.
    EXPECT_NE(LogViewer::Toggle(), nullptr);
    EXPECT_EQ(LogViewer::Toggle(), nullptr);
    scene.Frame(1.f / 60);
    EXPECT_EQ(canvasObject->Find("LogViewer"), nullptr);
}

// The scene has no canvas to hold the overlay, so Open must return null and leave a warning.
TEST(LogViewerWithoutCanvasTest, RefusesWithAWarning) {
    Log::SetEcho(false);
    Log::Clear();
    Scene scene;
    EXPECT_EQ(LogViewer::Open(), nullptr);
    EXPECT_TRUE(Log::Contains("log viewer: there is no canvas"));
}
