// The automation script runner driven frame by frame against a small scene:
// waits in frames and game seconds, clicks through the raycast, and errors with line numbers;
// buttons by handler, fields as dumped, save files through stand-in hooks, stand-in controls.
#include <gtest/gtest.h>

#include "engine/automation/SampleClickCounter.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/input/BackKey.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Counts the clicks that the event system delivers to its object, so a test can tell a click that
// arrived from one that hit nothing.
class Counter : public Component, public PointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A small scene with the hooks a script needs: a canvas holding Panel/Button and an inactive
// Hidden object. gtest builds a new fixture for every test, so clicks, hooks and printed text do
// not carry over. Window, template, screenshot, save file and message hooks are left unset, which
// lets tests check the failures that follow.
struct ScriptFixture : ::testing::Test {
    ScriptFixture() {
        Log::SetEcho(false);
        canvas->Rect().SetSizeDelta({1136, 640});
        button = canvas->CreateChild("Panel")->CreateChild("Button");
        button->Rect().SetAnchoredPosition({100, 50});
        counter = button->AddComponent<Counter>();
        canvas->CreateChild("Hidden")->SetActive(false);
        // Replaces the real hit test with a plain geometric one for the single button. Points are
        // measured from the middle of the canvas, so (100, 50) hits the button.
        EventSystem::Of(scene).SetRaycaster([this](Vec2 p) {
            std::vector<SceneObject*> hits;
            if (button->ActiveInHierarchy() && button->Rect().ContainsWorldPoint(p))
                hits.push_back(button);
            return hits;
        });
        // Paths in scripts start below this object, which is why they say Panel/Button and not
        // Canvas/Panel/Button.
        hooks.canvasRoot = [this] { return canvas; };
        // Only objects named Button have text here. An empty optional means that there is no text
        // at all, which expect-text reports differently from a wrong text.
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
        // The runner acts before each frame, and the scene then plays that frame. The call that
        // finishes or fails the script is not followed by a frame and is not counted. The limit of
        // 10000 turns a script that never ends into a failed check instead of a hang.
        while (runner.BeforeFrame() == ScriptState::Running && frames < 10000) {
            scene.Frame(1.f / 60);
            // Ends the key state of this frame. It must follow scene.Frame, or components would
            // miss the press.
            BackKey::EndFrame();
            ++frames;
        }
        return frames;
    }
    // Must stay declared before canvas, whose initialiser uses it. Members are initialised in the
    // order of declaration, and all of them before the constructor body runs.
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    SceneObject* button = nullptr;
    Counter* counter = nullptr;
    AutomationHooks hooks;
    std::string printed;
};
}  // namespace

// One script uses commands that wait, act and check. Note that expect-hidden accepts both an
// inactive object and one that does not exist, while expect-inactive is used for one that does.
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
        "expect-hidden Hidden\n"
        "expect-hidden Panel/NeverMade\n"
        "expect-text Panel/Button \"Clicked 1\"\n"
        "key back\n"
        "pause\n"
        "log-contains application paused\n"
        "resume\n"
        "dump Panel\n",
        "test");
    const int frames = Run(runner);
    EXPECT_EQ(runner.State(), ScriptState::Finished) << runner.Failure();
    // The click by path and the one at (100, 50) reach the button. The click at (0, 0) lands
    // beside it, which is not an error for click-at.
    EXPECT_EQ(counter->clicks, 2);
    // Three frames for "frames 3", thirty for half a second at 60 frames per second, one for each
    // of the three clicks, and two for the back key, pressed and then released: 38 in all. The
    // remaining commands take none.
    EXPECT_EQ(frames, 3 + 30 + 3 + 2);
    EXPECT_FALSE(Platform::IsPaused());
    EXPECT_NE(printed.find("\"name\": \"Button\""), std::string::npos);
}

// Every script must stop with exactly the given message, including the line number.
TEST_F(ScriptFixture, FailuresNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\nexplode now\n", "line 2: unknown command 'explode'"},
        {"\n\nclick\n", "line 3: wrong number of arguments for click"},
        {"frames many\n", "line 1: frames: bad count 'many'"},
        {"click Panel/Nope\n", "line 1: click: no object at 'Panel/Nope'"},
        {"click Hidden\n", "line 1: click: 'Hidden' is inactive"},
        {"expect-inactive Panel/Button\n", "line 1: expect-inactive: 'Panel/Button' is active"},
        {"expect-active Hidden\n", "line 1: expect-active: 'Hidden' is inactive"},
        {"expect-hidden Panel/Button\n", "line 1: expect-hidden: 'Panel/Button' is on screen"},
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
        {"window-size 10 600\n", "line 1: window-size: bad size '10 600' (16 to 16384 pixels)"},
        {"window-size 800 600\n", "line 1: window-size: there is no window to resize here"},
        {"window-hide\n", "line 1: window-hide: there is no window here"},
        {"expect-on-screen Hidden\n", "line 1: expect-on-screen: 'Hidden' is inactive"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        ScriptRunner runner(text, "bad");
        Run(runner);
        EXPECT_EQ(runner.State(), ScriptState::Failed);
        EXPECT_EQ(runner.Failure(), failure);
    }
}

// With a time scale of 0 the frames go on but game time does not, so a wait in seconds could never
// end. The runner reports this instead of waiting.
TEST_F(ScriptFixture, WaitFailsInsteadOfHangingWhenTimeStandsStill) {
    Time::SetTimeScale(0.f);
    ScriptRunner runner("wait 1\n", "frozen");
    Run(runner);
    EXPECT_EQ(runner.Failure(), "line 1: wait: the time scale is 0, game time stands still");
}

// While the window is hidden, scripts can still wait in frames but not in seconds. The first
// script shows the way that works, the second the way that is refused.
TEST_F(ScriptFixture, WaitFailsWhileTheWindowIsHiddenAndFramesStillPass) {
    std::vector<bool> seen;
    // The hook keeps a reference to seen, so the vector must outlive both runs.
    hooks.hideWindow = [&seen](bool hidden) { seen.push_back(hidden); };
    ScriptRunner frames("window-hide\nframes 3\nwindow-show\nwait 0.1\n", "hidden frames");
    // Three frames pass while hidden, then 0.1 seconds take 6 frames at 60 per second. Hiding and
    // showing the window take no frame of their own.
    EXPECT_EQ(Run(frames), 3 + 6);
    EXPECT_EQ(frames.State(), ScriptState::Finished);
    // Compared before the second script starts, because that one hides the window again and would
    // add another entry.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    ScriptRunner waits("window-hide\nwait 1\n", "hidden wait");
    Run(waits);
    EXPECT_EQ(waits.Failure(),
              "line 2: wait: the window is hidden and game time stands still (wait in frames)");
}

TEST_F(ScriptFixture, BackKeyIsPressedForOneFrameThenReleased) {
    // Writes down the frame in which a component sees each change of the key, so the test checks
    // what game code sees and not what the runner reports.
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
    // The component keeps a pointer to a local vector that is destroyed before the fixture's
    // scene, so no frame may be played once the test body has ended.
    canvas->AddComponent<Watcher>(&seen);
    ScriptRunner runner("frames 1\nkey back\nframes 2\n", "back");
    Run(runner);
    // Frame 1 belongs to "frames 1". The key is down in frame 2 and up in frame 3, and each is
    // seen only once although two more frames follow.
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed@2", "released@3"}));
}

// Parses the printed dump as JSON and checks the names and formats of the fields.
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
    // Stops the test here on failure, because parsing incomplete output would throw and hide the
    // runner's own message.
    ASSERT_EQ(runner.State(), ScriptState::Finished) << runner.Failure();
    const nlohmann::json tree = nlohmann::json::parse(printed);
    // The fixture created Panel and Hidden first, so Label is child 2. Inactive objects are part
    // of the dump as well.
    const nlohmann::json& dumped = tree["children"][2];
    EXPECT_EQ(dumped["name"], "Label");
    EXPECT_EQ(dumped["active"], false);
    const nlohmann::json& t = dumped["components"][0];
    EXPECT_EQ(t["type"], "Text");
    EXPECT_EQ(t["m_Text"], "Hello");
    // Each channel is written as two hex digits, alpha last: 200 is C8, 85 is 55, 61 is 3D and 128
    // is 80.
    EXPECT_EQ(t["m_Color"], "#C8553D80");
    EXPECT_EQ(t["m_RaycastTarget"], false);
    // Component 0 of the button is the fixture's Counter, so the Image added here comes second.
    const nlohmann::json& image = tree["children"][0]["children"][0]["components"][1];
    EXPECT_EQ(image["type"], "Image");
    // No sprite was set, yet the field must still be listed.
    EXPECT_TRUE(image.contains("m_Sprite"));
    EXPECT_EQ(tree["children"][0]["children"][0]["anchoredPosition"], nlohmann::json({100, 50}));
}

namespace {
// Two buttons whose click lists call Btn_Count on one counter, a cover that can lie over the
// second, a label, a drag surface, and save files held by stand-in hooks.
struct RichScriptFixture : ScriptFixture {
    // Keeps the pointer position at press and release, so one drag leaves two entries: where it
    // started and where it ended.
    struct DragRecorder : Component, PointerDownHandler, PointerUpHandler {
        std::vector<Vec2> seen;
        void OnPointerDown(const PointerEventData& e) override { seen.push_back(e.position); }
        void OnPointerUp(const PointerEventData& e) override { seen.push_back(e.position); }
    };
    // The base constructor has already built the canvas and the first button. This one adds
    // objects at known places and then replaces the raycaster, so that the new objects can be hit
    // too.
    RichScriptFixture() {
        host = canvas->CreateChild("CounterHost")->AddComponent<SampleClickCounter>();
        button->Rect().SetSizeDelta({80, 40});
        AddButton(*button);
        button2 = canvas->CreateChild("Panel2")->CreateChild("Button");
        button2->Rect().SetAnchoredPosition({-200, -100});
        button2->Rect().SetSizeDelta({80, 40});
        AddButton(*button2);
        cover = canvas->CreateChild("Cover");
        // Centred on the second button and 300 units wide and high, the cover reaches from x -350
        // to -50. It hides that button fully but stays clear of the first one, which begins at x
        // 60.
        cover->Rect().SetAnchoredPosition({-200, -100});
        cover->Rect().SetSizeDelta({300, 300});
        cover->SetActive(false);
        label = canvas->CreateChild("Label");
        label->AddComponent<Text>()->SetText("Hello world");
        surface = canvas->CreateChild("Surface");
        surface->Rect().SetAnchoredPosition({300, 200});
        surface->Rect().SetSizeDelta({200, 200});
        recorder = surface->AddComponent<DragRecorder>();
        EventSystem::Of(scene).SetRaycaster([this](Vec2 p) {
            std::vector<SceneObject*> hits;
            // Listed from front to back, since the first hit is the one that takes the click. The
            // cover must therefore come before the buttons. Label is left out, so a click on it
            // finds nothing.
            for (SceneObject* o : {cover, button, button2, surface}) {
                if (o->ActiveInHierarchy() && o->Rect().ContainsWorldPoint(p))
                    hits.push_back(o);
            }
            return hits;
        });
        // The three prepared files stand for the kinds a script can meet: key/value pairs, a list,
        // and a file that cannot be read.
        SavedFile setting;
        setting.status = SavedFile::Status::Ok;
        setting.values = {{"Gold", "3"}, {"LastMission", "0"}};
        files["Setting"] = setting;
        SavedFile bag;
        bag.status = SavedFile::Status::Ok;
        bag.isList = true;
        bag.items = {"M1Rag", "M1Key"};
        files["Mission1Bag"] = bag;
        SavedFile damaged;
        damaged.status = SavedFile::Status::Damaged;
        damaged.error = "not valid JSON";
        files["Mission2"] = damaged;
        // A name that is not in the map gives a default SavedFile, which the runner reports as a
        // file that does not exist.
        hooks.readSaved = [this](const std::string& file) {
            const auto it = files.find(file);
            return it == files.end() ? SavedFile{} : it->second;
        };
        // Writing to an unknown name creates that file. A pair is added at the end without looking
        // for an existing key, so scripts here should set keys that the file does not hold yet.
        hooks.setSaved = [this](const std::string& file, const std::string& key, const std::string& value,
                                std::string& error) {
            SavedFile& f = files[file];
            if (f.isList) {
                error = file + " is a list file";
                return false;
            }
            f.status = SavedFile::Status::Ok;
            f.values.emplace_back(key, value);
            return true;
        };
        // Knows one object only. For other names the text put into error becomes the end of the
        // script's failure message.
        hooks.message = [this](const std::string& object, const std::string& method, const std::string& arg,
                               std::string& error) {
            if (object != "Receiver") {
                error = "no object is named " + object;
                return false;
            }
            messages.push_back(method + "(" + arg + ")");
            return true;
        };
    }
    // Gives the object a Button whose click list calls Btn_Count on the shared counter, so clicks
    // on either button add up in one place. It needs host, which must be set before the first
    // call.
    void AddButton(SceneObject& o) {
        auto* b = o.AddComponent<Button>();
        MethodCall call;
        call.m_Target = &host->Owner();
        call.m_Method = "Btn_Count";
        b->m_OnClick.push_back(call);
    }
    SampleClickCounter* host = nullptr;
    SceneObject* button2 = nullptr;
    SceneObject* cover = nullptr;
    SceneObject* label = nullptr;
    SceneObject* surface = nullptr;
    DragRecorder* recorder = nullptr;
    std::map<std::string, SavedFile> files;
    std::vector<std::string> messages;
};
}  // namespace

// A single script that must run to its end, so each expectation inside it counts as a check. The
// code after it verifies what the script cannot see itself.
TEST_F(RichScriptFixture, NewCommandsReachWhatTheyName) {
    // Removes any clock offset left by another test before the starting time is read.
    LocalTime::Reset();
    const std::int64_t before = LocalTime::Now().utc;
    // The expectations also show how values are compared. 50.00001 passes for 50, so numbers have
    // a small tolerance, and spaces inside a list do not matter. The '#' that begins a colour
    // belongs to the value, while "# white" after it is a comment. expect-unsaved accepts both a
    // missing key and a missing file, and expect-list without items accepts a file that does not
    // exist.
    ScriptRunner runner(
        "click-button Btn_Count\n"
        "click-button Btn_Count 2\n"
        "click-named Button 2\n"
        "find Button\n"
        "log-contains find Button: Canvas/Panel2/Button\n"
        "drag-at 250 150 100 -50 0.1\n"
        "message Receiver OnPay {\"code\": 0, \"msg\": \"paid in full\"}\n"
        "message Receiver OnLogout\n"
        "offline\n"
        "log-contains reachability stand-in: offline\n"
        "online\n"
        "clock +3600\n"
        "expect-field Panel/Button RectTransform.anchoredPosition [100, 50.00001]\n"
        "expect-field Panel/Button RectTransform.sizeDelta [80,40]\n"
        "expect-field Panel/Button Button.m_Interactable true\n"
        "expect-field Panel/Button Button.enabled true\n"
        "expect-field Panel/Button Button.m_NormalColor #FFFFFFFF   # white\n"
        "expect-field Label Text.m_Text Hello world\n"
        "expect-field Label Text.m_Text \"Hello world\"\n"
        "expect-field Hidden active false\n"
        "set-saved Setting Language 2\n"
        "expect-saved Setting Gold 3\n"
        "expect-saved Setting Language 2\n"
        "expect-unsaved Setting IsBuyAd\n"
        "expect-unsaved Mission5 Chapter\n"
        "expect-list Mission1Bag M1Rag M1Key\n"
        "expect-list Mission3Bag\n",
        "new");
    Run(runner);
    ASSERT_EQ(runner.State(), ScriptState::Finished) << runner.Failure();
    // One click on each button through its handler, and one more on the second button by its name.
    EXPECT_EQ(host->Clicks(), 3);
    // The text after the method name is passed on unchanged, with its quotes and spaces. Without
    // any text the argument is empty.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"OnPay({\"code\": 0, \"msg\": \"paid in full\"})", "OnLogout()"}));
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_NEAR(recorder->seen[0].x, 250, 1e-3);
    // The drag starts at (250, 150) and moves by (100, -50), so the release is at (350, 100). The
    // small tolerance allows for rounding along the way.
    EXPECT_NEAR(recorder->seen[1].x, 350, 1e-3);
    EXPECT_NEAR(recorder->seen[1].y, 100, 1e-3);
    // The script went offline and then online again, so the last command decides.
    EXPECT_EQ(Platform::InternetReachability(), Reachability::ViaLocalArea);
    // Only a lower bound is checked, because time may also move on while the script runs.
    EXPECT_GE(LocalTime::Now().utc - before, 3600);
    LocalTime::Reset();
}

// Gives the reason for each refusal in one table. All cases share one fixture, so none of them may
// change the save files that a later case reads.
TEST_F(RichScriptFixture, EachNewCommandFailsSayingWhy) {
    // Failures start with these texts (field lists and values follow some of them).
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click-button Btn_None\n", "line 1: click-button: no active button calls Btn_None"},
        {"click-button Btn_Count 3\n",
         "line 1: click-button: asked for number 3, but only 2 active buttons call Btn_Count"},
        {"click-button Btn_Count 0\n", "line 1: click-button: bad number '0' (1 is the first)"},
        {"click-named Nope\n", "line 1: click-named: no active object is called Nope"},
        {"click-named Hidden\n", "line 1: click-named: no active object is called Hidden"},
        {"click-named Label\n", "line 1: click-named Label: nothing takes a click at the centre of 'Label'"},
        {"drag-at 1 x 3 4\n", "line 1: drag-at: bad position '1 x'"},
        {"drag-at 1 2 3 4 -1\n", "line 1: drag-at: bad seconds '-1'"},
        {"message Nobody Go\n", "line 1: message Nobody Go: no object is named Nobody"},
        {"message Receiver\n", "line 1: wrong number of arguments for message"},
        {"clock 3600\n", "line 1: clock: write +SECONDS to move the clock forward, not '3600'"},
        {"clock +1h\n", "line 1: clock: bad seconds '+1h'"},
        {"online now\n", "line 1: wrong number of arguments for online"},
        {"expect-field Nope Text.m_Text x\n", "line 1: expect-field: no object at 'Nope'"},
        {"expect-field Panel/Button RectTransform.anchoredPosition [100, 51]\n",
         "line 1: expect-field: 'Panel/Button' RectTransform.anchoredPosition is [100.0,50.0], expected "
         "[100, 51]"},
        {"expect-field Label Text.m_Text Goodbye\n",
         "line 1: expect-field: 'Label' Text.m_Text is \"Hello world\", expected Goodbye"},
        {"expect-field Panel Image.m_Color #FFFFFFFF\n",
         "line 1: expect-field: 'Panel' has no Image component"},
        {"expect-field Panel/Button Button.m_Nope 1\n",
         "line 1: expect-field: Button has no field 'm_Nope' (it has "},
        {"expect-field Panel nokey 1\n", "line 1: expect-field: 'nokey' is not a key"},
        {"expect-saved Setting Gold 4\n", "line 1: expect-saved: Setting Gold is \"3\", expected \"4\""},
        {"expect-saved Setting Nope 1\n", "line 1: expect-saved: Setting has no key Nope"},
        {"expect-saved Mission4 Chapter 1\n",
         "line 1: expect-saved: there is no file Mission4 in the data folder"},
        {"expect-saved Mission2 Chapter 1\n", "line 1: expect-saved: Mission2 is damaged: not valid JSON"},
        {"expect-saved Mission1Bag M1Rag 1\n",
         "line 1: expect-saved: Mission1Bag is a list file; use expect-list"},
        {"expect-saved ../Setting Gold 3\n", "line 1: expect-saved: '../Setting' is not a save file name"},
        {"expect-unsaved Setting Gold\n", "line 1: expect-unsaved: Setting holds Gold = \"3\""},
        {"expect-list Mission1Bag M1Key M1Rag\n",
         "line 1: expect-list: Mission1Bag holds [\"M1Rag\", \"M1Key\"], expected [\"M1Key\", \"M1Rag\"]"},
        {"expect-list Mission1Bag\n",
         "line 1: expect-list: Mission1Bag holds [\"M1Rag\", \"M1Key\"], expected []"},
        {"expect-list Mission3Bag M1Rag\n",
         "line 1: expect-list: there is no file Mission3Bag in the data folder, expected [\"M1Rag\"]"},
        {"expect-list Setting\n", "line 1: expect-list: Setting is a key/value file; use expect-saved"},
        {"set-saved Mission1Bag M1Rag 1\n", "line 1: set-saved: Mission1Bag is a list file"},
        {"set-saved /etc/passwd root x\n", "line 1: set-saved: '/etc/passwd' is not a save file name"},
        {"expect-quit\nframes 1\n",
         "line 2: nothing can follow expect-quit (line 1): the game has ended there"},
        {"expect-quit 256\n", "line 1: expect-quit: bad exit code '256'"},
        {"expect-quit\n", "line 1: expect-quit: the game did not end within 600 frames"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        ScriptRunner runner(text, "bad");
        Run(runner);
        EXPECT_EQ(runner.State(), ScriptState::Failed);
        // Only the beginning is compared, so the list of field names after "(it has " may grow
        // freely. A message shorter than expected still fails, because substr then returns just
        // what there is.
        EXPECT_EQ(runner.Failure().substr(0, failure.size()), failure) << runner.Failure();
    }
}

TEST_F(RichScriptFixture, ClickingByHandlerFailsWhenSomethingElseTakesTheClick) {
    cover->SetActive(true);
    ScriptRunner runner("click-button Btn_Count\nclick-button Btn_Count 2\n", "covered");
    Run(runner);
    EXPECT_EQ(runner.Failure(),
              "line 2: click-button Btn_Count: 'Cover' lies on top of 'Panel2/Button' and takes the click");
    EXPECT_EQ(host->Clicks(), 1);  // the first, uncovered button was clicked
}

// Uses the plain fixture on purpose, since it leaves the save file and message hooks unset. The
// runner must notice that and fail with a reason instead of calling them.
TEST_F(ScriptFixture, SaveFilesAndMessagesNeedTheGameHooks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"expect-saved Setting Gold 3\n",
         "line 1: expect-saved: save files cannot be read here (no game is running)"},
        {"expect-list Mission1Bag\n",
         "line 1: expect-list: save files cannot be read here (no game is running)"},
        {"set-saved Setting Gold 3\n",
         "line 1: set-saved: save files cannot be written here (no game is running)"},
        {"message Receiver Go\n", "line 1: message: messages cannot be delivered here"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        ScriptRunner runner(text, "bare");
        Run(runner);
        EXPECT_EQ(runner.Failure(), failure);
    }
}

// Tells the runner directly that the game has ended, without a real game. An ending passes only if
// the script is waiting at expect-quit and the code matches; expect-quit without a number is tried
// with code 0.
TEST_F(ScriptFixture, TheGameEndingByItselfPassesOnlyWhereTheScriptExpectsIt) {
    struct Case {
        std::string script;
        int exitCode;
        ScriptState state;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"frames 1\nexpect-quit 3\n", 3, ScriptState::Finished, ""},
        {"frames 1\nexpect-quit\n", 0, ScriptState::Finished, ""},
        {"frames 1\nexpect-quit 3\n", 1, ScriptState::Failed,
         "line 2: expect-quit: the game ended with exit code 1, expected 3"},
        {"frames 1\nframes 50\n", 0, ScriptState::Failed,
         "line 2: the game ended by itself (exit code 0) where the script did not expect it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner(c.script, "quit");
        runner.SetHooks(hooks);
        for (int i = 0; i < 3; ++i) runner.BeforeFrame();
        EXPECT_EQ(runner.GameEnded(c.exitCode), c.state);
        EXPECT_EQ(runner.Failure(), c.failure);
    }
}
