// The automation script runner driven frame by frame against a small scene:
// waits in frames and game seconds, clicks through the raycast, and errors with line numbers.
#include <gtest/gtest.h>

#include "engine/automation/ScriptRunner.h"
#include "engine/input/BackKey.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class Counter : public Component, public PointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

struct ScriptFixture : ::testing::Test {
    ScriptFixture() {
        Log::SetEcho(false);
        canvas->Rect().SetSizeDelta({1136, 640});
        button = canvas->CreateChild("Panel")->CreateChild("Button");
        button->Rect().SetAnchoredPosition({100, 50});
        counter = button->AddComponent<Counter>();
        canvas->CreateChild("Hidden")->SetActive(false);
        EventSystem::Of(scene).SetRaycaster([this](Vec2 p) {
            std::vector<SceneObject*> hits;
            if (button->ActiveInHierarchy() && button->Rect().ContainsWorldPoint(p))
                hits.push_back(button);
            return hits;
        });
        hooks.canvasRoot = [this] { return canvas; };
        hooks.textOf = [](SceneObject& o) -> std::optional<std::string> {
            if (o.Name() == "Button")
                return "Clicked 1";
            return std::nullopt;
        };
        hooks.print = [this](const std::string& text) { printed += text; };
    }
    // Runs the script to its end; returns the frames it took.
    int Run(ScriptRunner& runner) {
        runner.SetHooks(hooks);
        int frames = 0;
        while (runner.BeforeFrame() == ScriptState::Running && frames < 10000) {
            scene.Frame(1.f / 60);
            BackKey::EndFrame();
            ++frames;
        }
        return frames;
    }
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    SceneObject* button = nullptr;
    Counter* counter = nullptr;
    AutomationHooks hooks;
    std::string printed;
};
}  // namespace

TEST_F(ScriptFixture, CommandsRunInOrderAndTakeTheirFrames) {
    ScriptRunner runner(
        "# a comment line\n"
        "frames 3\n"
        "wait 0.5   # thirty frames of game time\n"
        "click Panel/Button\n"
        "click-at 100 50\n"
        "click-at 0 0\n"
        "expect-active Panel/Button\n"
        "expect-inactive Hidden\n"
        "expect-text Panel/Button \"Clicked 1\"\n"
        "key back\n"
        "pause\n"
        "log-contains application paused\n"
        "resume\n"
        "dump Panel\n",
        "test");
    const int frames = Run(runner);
    EXPECT_EQ(runner.State(), ScriptState::Finished) << runner.Failure();
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(frames, 3 + 30 + 3 + 2);
    EXPECT_FALSE(Platform::IsPaused());
    EXPECT_NE(printed.find("\"name\": \"Button\""), std::string::npos);
}

TEST_F(ScriptFixture, FailuresNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\nexplode now\n", "line 2: unknown command 'explode'"},
        {"\n\nclick\n", "line 3: wrong number of arguments for click"},
        {"frames many\n", "line 1: frames: bad count 'many'"},
        {"click Panel/Nope\n", "line 1: click: no object at 'Panel/Nope'"},
        {"click Hidden\n", "line 1: click: 'Hidden' is inactive"},
        {"expect-inactive Panel/Button\n", "line 1: expect-inactive: 'Panel/Button' is active"},
        {"expect-active Hidden\n", "line 1: expect-active: 'Hidden' is inactive"},
        {"frames 2\nexpect-text Panel/Button Other\n",
         "line 2: expect-text: 'Panel/Button' shows \"Clicked 1\", expected \"Other\""},
        {"expect-text Panel \"x\"\n", "line 1: expect-text: 'Panel' has no text"},
        {"log-contains never logged text\n",
         "line 1: log-contains: no log line contains \"never logged text\""},
        {"key home\n", "line 1: key: only 'back' is known, not 'home'"},
        {"screenshot out.png\n", "line 1: screenshot: no renderer is available"},
        {"click \"Panel/Button\n", "line 1: unclosed double quote"},
        {"drag Panel/Button 10 x\n", "line 1: drag: bad offset"},
        {"template SampleButton\n", "line 1: template: templates cannot be shown here"},
        {"template\n", "line 1: wrong number of arguments for template"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        ScriptRunner runner(text, "bad");
        Run(runner);
        EXPECT_EQ(runner.State(), ScriptState::Failed);
        EXPECT_EQ(runner.Failure(), failure);
    }
}

TEST_F(ScriptFixture, WaitFailsInsteadOfHangingWhenTimeStandsStill) {
    Time::SetTimeScale(0.f);
    ScriptRunner runner("wait 1\n", "frozen");
    Run(runner);
    EXPECT_EQ(runner.Failure(), "line 1: wait: the time scale is 0, game time stands still");
}

TEST_F(ScriptFixture, BackKeyIsPressedForOneFrameThenReleased) {
    struct Watcher : Component {
        std::vector<std::string>* out;
        explicit Watcher(std::vector<std::string>* o) : out(o) { SetWantsUpdate(true); }
        void OnUpdate() override {
            if (BackKey::WasPressed())
                out->push_back("pressed@" + std::to_string(Time::FrameCount()));
            if (BackKey::WasReleased())
                out->push_back("released@" + std::to_string(Time::FrameCount()));
        }
    };
    std::vector<std::string> seen;
    canvas->AddComponent<Watcher>(&seen);
    ScriptRunner runner("frames 1\nkey back\nframes 2\n", "back");
    Run(runner);
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed@2", "released@3"}));
}

TEST_F(ScriptFixture, DumpShowsReflectedFieldsWithReferencesFromTheCanvas) {
    SceneObject* label = canvas->CreateChild("Label");
    label->SetActive(false);
    auto* text = label->AddComponent<Text>();
    text->SetText("Hello");
    text->SetColor(Color{200 / 255.f, 85 / 255.f, 61 / 255.f, 128 / 255.f});
    text->SetRaycastTarget(false);
    button->AddComponent<Image>();
    ScriptRunner runner("dump\n", "dump");
    Run(runner);
    ASSERT_EQ(runner.State(), ScriptState::Finished) << runner.Failure();
    const nlohmann::json tree = nlohmann::json::parse(printed);
    const nlohmann::json& dumped = tree["children"][2];
    EXPECT_EQ(dumped["name"], "Label");
    EXPECT_EQ(dumped["active"], false);
    const nlohmann::json& t = dumped["components"][0];
    EXPECT_EQ(t["type"], "Text");
    EXPECT_EQ(t["m_Text"], "Hello");
    EXPECT_EQ(t["m_Color"], "#C8553D80");
    EXPECT_EQ(t["m_RaycastTarget"], false);
    const nlohmann::json& image = tree["children"][0]["children"][0]["components"][1];
    EXPECT_EQ(image["type"], "Image");
    EXPECT_TRUE(image.contains("m_Sprite"));
    EXPECT_EQ(tree["children"][0]["children"][0]["anchoredPosition"], nlohmann::json({100, 50}));
}
