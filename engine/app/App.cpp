// The frame loop and the SDL event pump; see App.h.
#include "engine/app/App.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/app/MessageDelivery.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/input/BackKey.h"
#include "engine/input/EventSystem.h"
#include "engine/input/RevealKey.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/SaveFolder.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Runs the player from command line to exit code. Run parses the options, locks the data folder
// and sets up the services, creates the scene, opens a window unless headless, calls the start
// function and then loops: input, script step, scene frame, drawing, pacing. Window, renderer and
// scene are members shared by the methods, and Platform::ScreenSize carries the current pixel size
// between them. The services must be up before the scene and window are made, and ShutDown takes
// things down in a fixed order.
App* s_Current = nullptr;
constexpr const char* kPrefWidth = "WindowWidth";
constexpr const char* kPrefHeight = "WindowHeight";
constexpr const char* kPrefFullscreen = "WindowFullscreen";
// Used twice: as the smallest saved size OpenWindow accepts and as the minimum the window can be
// dragged to.
constexpr int kMinWindowSide = 320;
// Each headless frame counts as this much game time however long it really took, so 600 frames are
// ten seconds of game time.
constexpr float kHeadlessDelta = 1.f / 60.f;
constexpr float kMaxDelta = 0.25f;  // a stall (debugger, drag of the window) is not a leap in game time
// Finger ids are masked to be zero or more in PumpEvents, so they cannot collide with this one.
constexpr int kMouse = -1;
}  // namespace

App::App() = default;

// The pointer is cleared only while it still names this app, because another App's Run may have
// taken it over since.
App::~App() {
    ShutDown();
    if (s_Current == this)
        s_Current = nullptr;
}

App* App::Current() {
    return s_Current;
}

std::optional<std::string> App::Flag(std::string_view name) const {
    auto it = m_Options.extra.find(std::string(name));
    if (it == m_Options.extra.end())
        return std::nullopt;
    return it->second;
}

// The whole text has to be a number: "12" gives 12, while "12px", "+5", an empty text or a value
// too big for int give none. A caller cannot tell a malformed flag from an absent one; Flag can.
std::optional<int> App::IntFlag(std::string_view name) const {
    auto text = Flag(name);
    if (!text)
        return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || p != text->data() + text->size())
        return std::nullopt;
    return v;
}

Vec2 App::ScreenSize() const {
    return Platform::ScreenSize();
}

// Only leaves a note for the loop. A frame already running is completed, and Run stops at its next
// check of m_Quit.
void App::Quit(int exitCode) {
    m_Quit = true;
    m_ExitCode = exitCode;
}

int App::Run(int argc, char** argv, StartFunction start) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Run(args, std::move(start));
}

// The order matters: the data path is set first, then the folder is locked, and only then is
// anything in it emptied, cleaned or opened. On false, error holds the reason and Run ends before
// a scene exists.
bool App::SetUpServices(std::string& error) {
    Platform::Reset();
    if (m_Options.dataDir) {
        std::error_code ec;
        auto dir = std::filesystem::absolute(*m_Options.dataDir, ec);
        // If the absolute path cannot be worked out, the path is used as it was given.
        Platform::SetPersistentDataPath(ec ? std::filesystem::path(*m_Options.dataDir) : dir);
    }
    if (!LockDataFolder(error))
        return false;
    if (m_Options.dataDir) {
        // Comes after the lock, so a fresh start cannot wipe a folder another run is using. It
        // also needs an explicit data folder: without one, the fresh-data option leaves the
        // player's usual saves alone.
        if (m_Options.freshData && !Platform::EmptyFolder(Platform::PersistentDataPath())) {
            error = "cannot empty the data folder " + Platform::PersistentDataPath().string();
            return false;
        }
    }
    if (m_Options.outputDir) {
        // Only the folder itself is made: a script naming a missing subfolder still fails clearly.
        std::error_code ec;
        std::filesystem::create_directories(*m_Options.outputDir, ec);
        if (ec) {
            error = "cannot make the output folder " + *m_Options.outputDir + ": " + ec.message();
            return false;
        }
    }
    if (m_Options.language)
        Platform::SetSystemLanguage(*m_Options.language);
    if (m_Options.reachability)
        Platform::SetInternetReachability(*m_Options.reachability);
    LocalTime::Reset();
    if (m_Options.clock)
        LocalTime::StartAt(*m_Options.clock);
    if (m_Options.headless) {
        // No browser in headless runs: OpenURL has logged "opening <url>", which is the record.
        Platform::SetUrlOpener([](const std::string&) { return true; });
    }
    // The final size for a headless run. With a window this is just the first proposal; OpenWindow
    // replaces it with the real pixel size.
    Platform::SetScreenSize({static_cast<float>(m_Options.width.value_or(1136)),
                             static_cast<float>(m_Options.height.value_or(640))});
    // Needs the lock as well: where another run holds the folder, this point is not reached and
    // its temporary files stay.
    SaveFolder::RemoveStaleTemporaries(Platform::PersistentDataPath().string());
    Preferences::Open(Platform::PersistentDataPath() / "prefs.json");
    BackKey::Reset();
    RevealKey::Reset();
    return true;
}

// True means the run may go on, with or without a lock. Only a folder in use stops it, and
// m_FolderInUse then tells Run to show the separate message and return the separate exit code.
bool App::LockDataFolder(std::string& error) {
    const std::string folder = Platform::PersistentDataPath().string();
    std::string why;
    switch (SaveFolder::LockForThisRun(folder, &why)) {
        case SaveFolder::Lock::Held:
            return true;
        case SaveFolder::Lock::Unavailable:
            // A read-only folder cannot hold the lock file; the run goes on and its saves fail as
            // they would anyway.
            Log::Warning("data folder not locked: " + why);
            return true;
        case SaveFolder::Lock::InUse:
            break;
    }
    m_FolderInUse = true;
    error = why;
    return false;
}

// Fills the hooks a script uses to look at and drive the player. The lambdas capture this and read
// m_Scene when called, so they work only while the app and its scene are alive. Run calls this
// before the start function, so a hook set there would not be overwritten.
void App::InstallDefaults() {
    m_Hooks.canvasRoot = []() -> SceneObject* {
        Canvas* canvas = Canvas::Main();
        return canvas ? &canvas->Owner() : nullptr;
    };
    m_Hooks.textOf = [](SceneObject& object) -> std::optional<std::string> {
        // The object's own text, or the first text below it (a button's label).
        Text* text = object.GetComponent<Text>();
        if (!text)
            text = object.GetComponentInChildren<Text>(true);
        if (!text)
            return std::nullopt;
        return text->GetText();
    };
    // A presenter that supplies its own screenshot function takes precedence over the built-in
    // drawing, as it does in DrawFrame.
    m_Hooks.screenshot = [this](const std::string& file, std::string& error) {
        if (m_Presenter.screenshot)
            return m_Presenter.screenshot(file, error);
        return TakeScreenshot(file, error);
    };
    m_Hooks.showTemplate = [this](const std::string& name, std::string& error) {
        return ShowTemplate(name, error) != nullptr;
    };
    m_Hooks.resizeWindow = [this](int width, int height, std::string& error) {
        return ResizeWindow(width, height, error);
    };
    m_Hooks.hideWindow = [this](bool hidden) {
        if (m_Window) {
            if (hidden)
                SDL_MinimizeWindow(m_Window);
            else
                SDL_RestoreWindow(m_Window);
        }
        SetHidden(hidden);  // at once: a window manager may be slow to answer, or absent
    };
    // The checks run one by one before delivery, so that a script gets a separate reason for a
    // refused method, a missing object, an ill-formed text and a component without the method.
    m_Hooks.message = [this](const std::string& object, const std::string& method, const std::string& arg,
                             std::string& error) {
        // The script stands for the platform: the same allow-list holds.
        if (!MessageDelivery::IsAllowed(object, method)) {
            error = "refused: not a platform receiver method (test-call calls any method)";
            MessageDelivery::Deliver(object, method, arg);  // logs the refusal as the platform's would
            return false;
        }
        if (!MessageDelivery::FindByName(*m_Scene, object)) {
            error = "no object is named " + object;
            return false;
        }
        if (!MessageDelivery::IsWellFormed(arg)) {
            error = "refused: the text is not a short UTF-8 line";
            MessageDelivery::Deliver(object, method, arg);
            return false;
        }
        if (!MessageDelivery::Deliver(object, method, arg)) {
            error = "no component of " + object + " has the method " + method;
            return false;
        }
        return true;
    };
    // Unlike message, this skips the allow-list and the check of the text; the object and the
    // method must still exist.
    m_Hooks.testCall = [this](const std::string& object, const std::string& method, const std::string& arg,
                              std::string& error) {
        if (!MessageDelivery::FindByName(*m_Scene, object)) {
            error = "no object is named " + object;
            return false;
        }
        if (!MessageDelivery::CallForTest(object, method, arg)) {
            error = "no component of " + object + " has the method " + method;
            return false;
        }
        return true;
    };
}

// Gives the renderer for the current mode, making it on first need. Null means failure, with the
// reason in error; as nothing is stored then, the next call tries again.
Renderer* App::EnsureRenderer(std::string& error) {
    if (m_Window) {
        if (!m_Renderer)
            m_Renderer = Renderer::CreateForWindow(m_Window);
        if (!m_Renderer)
            error = "cannot draw into the window (see the log)";
        return m_Renderer.get();
    }
    // Headless: an offscreen surface of the screen size, made on the first screenshot.
    const Vec2 size = Platform::ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (!m_Renderer) {
        m_Renderer = Renderer::CreateOffscreen(w, h);
        if (!m_Renderer)
            error = "cannot make an offscreen surface (see the log)";
    } else if (m_Renderer->OutputSize() != size) {
        m_Renderer->ResizeOffscreen(w, h);
    }
    return m_Renderer.get();
}

// Run calls this only when there is a window. Without a renderer the frame is skipped quietly and
// the next one tries again.
void App::DrawFrame() {
    if (m_Presenter.draw) {
        m_Presenter.draw(*m_Scene);
        return;
    }
    std::string error;
    Renderer* renderer = EnsureRenderer(error);
    if (!renderer)
        return;
    if (Canvas* canvas = Canvas::Main()) {
        renderer->Draw(*canvas);
    } else {
        // With no canvas the window is cleared to black, so it does not keep showing an older
        // picture.
        SDL_SetRenderDrawColor(renderer->Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->Sdl());
    }
    renderer->Present();
}

// Works with and without a window, and in a headless run it is what first creates the offscreen
// surface. The picture is drawn and saved but not presented.
bool App::TakeScreenshot(const std::string& file, std::string& error) {
    Renderer* renderer = EnsureRenderer(error);
    if (!renderer)
        return false;
    // Drawn afresh: a window's presented frame cannot be read back reliably.
    if (Canvas* canvas = Canvas::Main()) {
        renderer->Draw(*canvas);
    } else {
        Log::Warning("screenshot " + file + ": there is no canvas, the picture is empty");
        SDL_SetRenderDrawColor(renderer->Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->Sdl());
    }
    if (!renderer->SaveScreenshot(file)) {
        error = "cannot write " + file + " (see the log)";
        return false;
    }
    Log::Info("screenshot " + file);
    return true;
}

// Returns 2 for bad options or an unreadable script, 0 for help, kFolderInUseExit for a folder in
// use and 1 for a failed start. Otherwise it is the code given to Quit, changed to 1 by a failed
// script or screenshot and to 0 by a script that expected the game to end.
int App::Run(const std::vector<std::string>& args, StartFunction start) {
    AppOptionsResult parsed = ParseAppOptions(args, m_OptionLimits);
    if (!parsed.ok()) {
        std::fprintf(stderr, "keyhole: %s\n%s", parsed.error.c_str(), AppUsage(m_OptionLimits).c_str());
        return 2;
    }
    m_Options = parsed.options;
    if (m_Options.help) {
        std::printf("%s", AppUsage(m_OptionLimits).c_str());
        return 0;
    }
    // The script is read before any service starts, so a mistake in it ends the run without
    // touching the data folder.
    std::optional<ScriptRunner> script;
    if (m_Options.script) {
        std::string error;
        script = ScriptRunner::LoadFile(*m_Options.script, error);
        if (!script) {
            std::fprintf(stderr, "keyhole: %s\n%s", error.c_str(), AppUsage(m_OptionLimits).c_str());
            return 2;
        }
    }
    // Set before the services and the start function, so that code they call can reach the app
    // through Current.
    s_Current = this;
    std::string error;
    if (!SetUpServices(error)) {
        std::fprintf(stderr, "keyhole: %s\n", error.c_str());
        // The technical reason goes to the log, and the text for the player goes to stderr and,
        // unless headless, into a message box. Without a custom text function the reason itself is
        // shown.
        if (m_FolderInUse) {
            const std::string text = m_FolderInUseText ? m_FolderInUseText() : error;
            Log::Error(error);
            std::fprintf(stderr, "%s\n", text.c_str());
            if (!m_Options.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Keyhole", text.c_str(), nullptr);
            return kFolderInUseExit;
        }
        return 1;
    }
    m_Scene = std::make_unique<Scene>();
    m_Fullscreen = Preferences::GetInt(kPrefFullscreen, 0) == 1;  // headless: remembered only
    InstallDefaults();
    // The renderer is made at once, so a window that cannot be drawn into fails here as a start
    // error and not later, frame by frame.
    if (!m_Options.headless && (!OpenWindow(error) || !EnsureRenderer(error))) {
        std::fprintf(stderr, "keyhole: %s\n", error.c_str());
        ShutDown();
        return 1;
    }
    OpenAudio();
    // Reset before the start function, so a Quit made there still counts: the loop is then never
    // entered.
    m_Quit = false;
    m_ExitCode = 0;
    m_Hidden = false;
    if (start)
        start(*this);
    // Comes after the start function, so templates it registered are found before the content
    // bundles are opened for this.
    if (m_Options.templateName && !ShowTemplate(*m_Options.templateName, error)) {
        std::fprintf(stderr, "keyhole: --template %s: %s\n", m_Options.templateName->c_str(), error.c_str());
        ShutDown();
        return 1;
    }
    if (script) {
        script->SetHooks(m_Hooks);
        if (m_Options.outputDir)
            script->SetOutputDir(*m_Options.outputDir);
    }

    using Clock = std::chrono::steady_clock;
    // Taken after start-up, so loading time does not count towards the first frame's delta.
    auto last = Clock::now();
    long frame = 0;
    while (!m_Quit) {
        if (m_Window)
            PumpEvents();
        // Closing the window ends the run here, without one more frame.
        if (m_Quit)
            break;
        if (script) {
            // The script acts between frames: what it does now is seen by the coming frame, and
            // what it checks is the result of the last one.
            const ScriptState state = script->BeforeFrame();
            if (state == ScriptState::Failed) {
                std::fprintf(stderr, "%s: %s\n", m_Options.script->c_str(), script->Failure().c_str());
                m_ExitCode = 1;
                break;
            }
            if (state == ScriptState::Finished)
                break;
        }
        // With a limit of 3, frames 0, 1 and 2 run. The script has its turn first, so it can still
        // react to the last frame.
        if (m_Options.frames && frame >= *m_Options.frames)
            break;
        float delta = kHeadlessDelta;
        if (!m_Options.headless) {
            const auto now = Clock::now();
            // After a stall of two seconds the game moves on by 0.25 s only.
            delta = std::min(kMaxDelta, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        if (m_Options.headless) {
            // Headless runs have no PumpEvents to pass the screen size on, so the main canvas gets
            // it here, including one created or resized since the last frame.
            if (Canvas* canvas = Canvas::Main())
                canvas->SetScreenSize(Platform::ScreenSize());
        }
        if (m_Hidden)
            delta = 0.f;  // frames still run (input, destruction), but no game time passes
        m_Scene->Frame(delta);
        LocalTime::FramePassed(delta);
        Audio::FramePassed(delta);
        if (m_Window)
            DrawFrame();
        ++frame;
        BackKey::EndFrame();
        if (m_BackUpPending) {
            BackKey::Set(false);  // a tap shorter than a frame still shows as one press and one release
            m_BackUpPending = false;
        }
        if (!m_Options.headless) {
            // At least 1, so that a target of zero or below cannot divide by zero.
            const int fps = std::max(1, Time::TargetFrameRate());
            // Counted from the start of this frame, so the work done is part of the budget: at 60
            // frames per second, 10 ms of work leaves about 6.7 ms of sleep. A frame that ran over
            // does not sleep.
            const auto next =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        } else if (!m_Options.frames && !script) {
            break;  // a bare --headless run is a one-frame smoke test
        }
    }
    // Reached with a running script only when something called Quit. If the script accepts that,
    // its verdict replaces the game's own exit code, so an expected non-zero code still ends as 0.
    if (script && m_Quit && script->State() == ScriptState::Running) {
        // The game ended by itself: right only where the script waits for it (expect-quit).
        if (script->GameEnded(m_ExitCode) == ScriptState::Failed) {
            std::fprintf(stderr, "%s: %s\n", m_Options.script->c_str(), script->Failure().c_str());
            m_ExitCode = 1;
        } else {
            m_ExitCode = 0;
        }
    }
    // Has to come before ShutDown, which destroys the scene and the renderer the picture needs. A
    // run that has already failed takes none.
    if (m_Options.screenshot && m_ExitCode == 0) {
        std::string shotError;
        if (!m_Hooks.screenshot || !m_Hooks.screenshot(*m_Options.screenshot, shotError)) {
            std::fprintf(stderr, "keyhole: screenshot %s failed: %s\n", m_Options.screenshot->c_str(),
                         shotError.c_str());
            m_ExitCode = 1;
        }
    }
    ShutDown();
    // The pause flag belongs to the process, not to this app. A run that ended while hidden or out
    // of focus would otherwise leave it set for the next one.
    Platform::SetPaused(false);
    if (m_Options.stats)
        std::printf("%s\n", ProcessStats::Line().c_str());
    return m_ExitCode;
}

// An explicit mixer choice is honoured in both modes. The default choice means the mixer with a
// window and the headless backend without one; other choices use the headless backend.
void App::OpenAudio() {
    const bool mixer = m_Options.audio == AudioChoice::Mixer ||
                       (m_Options.audio == AudioChoice::Default && !m_Options.headless);
    if (!mixer) {
        Audio::UseHeadless();
        return;
    }
    // Headless has no event pump: SDL must leave SIGINT and SIGTERM to end the process.
    if (m_Options.headless)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Headless frames take no wall time, so there the device mixes in step with them instead.
    Audio::UseSdlMixer(m_Options.headless ? AudioPace::Frames : AudioPace::RealTime);
}

// Does its work once; later calls return true at once until CloseContentBundles resets the flag.
// If the manifest cannot be read the flag stays unset, so a later call tries again.
bool App::OpenContentBundles(std::string& error) {
    // Every bundle the manifest lists, read synchronously: the viewer has nothing to show
    // before them. Bundles that fail to open are logged; the rest is still used.
    if (m_ContentOpened)
        return true;
    const std::filesystem::path streaming = Platform::StreamingAssetsPath();
    const std::string_view platform = Platform::PlatformName();
    const std::filesystem::path manifestFile = PlatformFolder::ManifestFile(streaming, platform);
    std::shared_ptr<AssetBundle> manifestBundle = AssetBundle::Open(manifestFile.string());
    auto manifest =
        manifestBundle->IsOpen() ? manifestBundle->Load<BundleManifest>(BundleManifest::kAssetName) : nullptr;
    if (!manifest) {
        error =
            "cannot read the bundle list " + manifestFile.string() +
            (manifestBundle->IsOpen() ? std::string(" (no manifest in it)") : ": " + manifestBundle->Error());
        return false;
    }
    for (const std::string& name : manifest->BundleNames()) {
        std::shared_ptr<AssetBundle> bundle =
            AssetBundle::Open(PlatformFolder::BundleFile(streaming, platform, name).string());
        if (!bundle->IsOpen())
            continue;
        // The fonts are taken before the next statement moves the bundle pointer away.
        if (!bundle->Names(AssetKind::Font).empty())
            FontLibrary::UseBundle(*bundle);
        AssetResolver::Default().UseBundle(name, std::move(bundle));
        // Remembered so that CloseContentBundles undoes these registrations and leaves other names
        // in the resolver alone.
        m_OpenedBundles.push_back(name);
    }
    // Resources the game has opened already are kept.
    if (!Resources::IsOpen())
        Resources::Open(PlatformFolder::ResourcesFile(streaming).string());
    m_ContentOpened = true;
    return true;
}

void App::CloseContentBundles() {
    for (const std::string& name : m_OpenedBundles) AssetResolver::Default().UseBundle(name, nullptr);
    m_OpenedBundles.clear();
    m_ContentOpened = false;
}

// Called at the end of Run, after a failed start and from the destructor, so it also has to work
// when scene, renderer or window was never made or is already gone.
void App::ShutDown() {
    // Objects first (they hold textures and assets), then the renderer, then the window.
    m_Scene.reset();
    Audio::Shutdown();
    m_Renderer.reset();
    CloseContentBundles();
    FontLibrary::Clear();  // open sizes; the chain stays for a next run in the same process
    CloseWindow();
}

// Gives the main canvas object, or makes one with a 1136 by 640 reference resolution. The scene
// must exist; ShowTemplate checks that before calling.
SceneObject* App::MainCanvasObject() {
    if (Canvas* canvas = Canvas::Main())
        return &canvas->Owner();
    SceneObject* root = m_Scene->CreateRoot("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1136.f, 640.f});
    canvas->SetScreenSize(Platform::ScreenSize());
    return root;
}

// Looks in the resolver first and opens the content bundles only on a miss, so a game that
// registered its own bundles does not have them opened again for a template it already has.
// Returns null with a reason in error.
SceneObject* App::ShowTemplate(const std::string& name, std::string& error) {
    if (!m_Scene) {
        error = "the player is not running";
        return nullptr;
    }
    std::shared_ptr<const Template> found = AssetResolver::Default().FindTemplate(name);
    if (!found && !m_ContentOpened) {
        if (!OpenContentBundles(error))
            return nullptr;
        found = AssetResolver::Default().FindTemplate(name);
    }
    if (!found) {
        error = "no template \"" + name + "\" in the prefabs bundle under " +
                Platform::StreamingAssetsPath().string();
        return nullptr;
    }
    // A template that is a whole screen (it has its own Canvas) stands beside other canvases.
    bool ownCanvas = false;
    // Only the components of the template's root object are searched; a Canvas deeper in the tree
    // does not count.
    if (const auto components = found->Document().find("components");
        components != found->Document().end() && components->is_array()) {
        for (const auto& c : *components)
            ownCanvas = ownCanvas || (c.is_object() && c.value("type", "") == "Canvas");
    }
    // MainCanvasObject is called only when the template needs a parent, so a whole-screen template
    // does not cause an extra canvas to be made.
    SceneObject* shown = found->Instantiate(ownCanvas ? nullptr : MainCanvasObject());
    if (!shown) {
        error = "template \"" + name + "\" could not be built (see the log)";
        return nullptr;
    }
    if (ownCanvas) {
        // The regular sizing goes to Canvas::Main(), which may be another canvas, so the new one
        // is sized here.
        if (Canvas* canvas = shown->GetComponent<Canvas>())
            canvas->SetScreenSize(Platform::ScreenSize());
    }
    Log::Info("template " + name + " shown as " + shown->Path());
    return shown;
}

// On false, Run calls ShutDown, which undoes whatever part had succeeded.
bool App::OpenWindow(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Set before the window is created, so CloseWindow also stops the video system when that
    // creation fails.
    m_SdlStarted = true;
    Vec2 size = Platform::ScreenSize();
    // One size option is enough to ignore the saved size; the side not given then takes its
    // default.
    if (!m_Options.width && !m_Options.height) {
        // The size the player left the window at, within reason.
        const int w = Preferences::GetInt(kPrefWidth, 0), h = Preferences::GetInt(kPrefHeight, 0);
        // A first launch reads 0 for both sides, fails this test and keeps 1136 by 640.
        if (w >= kMinWindowSide && h >= kMinWindowSide && w <= 16384 && h <= 16384)
            size = {static_cast<float>(w), static_cast<float>(h)};
    }
    const bool fullscreen = Preferences::GetInt(kPrefFullscreen, 0) == 1;
    // Noted before the desktop size replaces it, so that leaving fullscreen later has a size to go
    // back to.
    m_WindowedSize = {static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_DisplayMode desktop{};
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        size = {static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
    m_Window = SDL_CreateWindow(
        "Keyhole", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
        static_cast<int>(size.y),
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m_Window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    int w = 0, h = 0;
    // The pixel size can differ from the size asked for: on a display with scale 2, a window of
    // 1136 by 640 points has 2272 by 1280 pixels. The rest of the program works in pixels.
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    Platform::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    SDL_SetWindowMinimumSize(m_Window, kMinWindowSide, kMinWindowSide);
    m_Fullscreen = fullscreen;
    Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + " on " + SDL_GetCurrentVideoDriver());
    // Drawn in drawable pixels, so a high-DPI screen is sharp; mouse points are scaled to them.
    int pw = 0, ph = 0;
    SDL_GetWindowSize(m_Window, &pw, &ph);
    Log::Info("window drawn in " + std::to_string(w) + "x" + std::to_string(h) + " pixels for " +
              std::to_string(pw) + "x" + std::to_string(ph) + " points" + (fullscreen ? ", fullscreen" : ""));
    return true;
}

void App::CloseWindow() {
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    if (m_SdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_SdlStarted = false;
}

// Without a window only the choice is remembered. If the mode change fails, the method returns
// before the member and the preference are touched, so both keep the old mode.
void App::SetFullscreen(bool fullscreen) {
    if (m_Window && fullscreen != m_Fullscreen) {
        // The window takes the desktop's size itself as well: without a window manager nothing
        // else would resize it. The windowed size comes back on the way out.
        if (fullscreen) {
            // Read before the window is enlarged; afterwards the windowed size would be lost.
            SDL_GetWindowSize(m_Window, &m_WindowedSize[0], &m_WindowedSize[1]);
            SDL_DisplayMode desktop{};
            if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(m_Window), &desktop) == 0)
                SDL_SetWindowSize(m_Window, desktop.w, desktop.h);
        }
        if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("cannot change the fullscreen mode: ") + SDL_GetError());
            return;
        }
        // The old size is restored only after the window has left fullscreen.
        if (!fullscreen && m_WindowedSize[0] > 0)
            SDL_SetWindowSize(m_Window, m_WindowedSize[0], m_WindowedSize[1]);
    }
    m_Fullscreen = fullscreen;
    Preferences::SetInt(kPrefFullscreen, fullscreen ? 1 : 0);
    Log::Info(fullscreen ? "fullscreen on" : "fullscreen off");
    if (m_Window) {
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
        Platform::SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
        AnnounceWindowSize();
    }
}

void App::AnnounceWindowSize() {
    // Without a window manager the system sends no size event for a change the game made
    // itself; the renderer (and the saved size) follow that event, so it is sent here.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(m_Window);
    // Filled in window points, as in SDL's own event, because PumpEvents saves these two values
    // and OpenWindow uses them again as points.
    SDL_GetWindowSize(m_Window, &e.window.data1, &e.window.data2);
    SDL_PushEvent(&e);
}

// The same change can arrive twice, from the hideWindow hook and then from the window event, so a
// repeat does nothing. Run reads m_Hidden to stop game time.
void App::SetHidden(bool hidden) {
    if (hidden == m_Hidden)
        return;
    m_Hidden = hidden;
    Log::Info(hidden ? "window hidden: game time stops" : "window shown: game time runs on");
    Platform::SetPaused(hidden);
}

bool App::ResizeWindow(int width, int height, std::string& error) {
    if (!m_Window) {
        // With no window only the stored size changes; Run hands it to the canvas in the next
        // frame, and EnsureRenderer resizes the surface at the next picture.
        Platform::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Log::Info("window " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    if (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        error = "the window is fullscreen";
        return false;
    }
    SDL_SetWindowSize(m_Window, width, height);
    // Read back after the request, because the window may not get exactly the size asked for, and
    // pixels can differ from points.
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
    Platform::SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
    if (Canvas* canvas = Canvas::Main())
        canvas->SetScreenSize(Platform::ScreenSize());
    AnnounceWindowSize();
    Log::Info("window " + std::to_string(pw) + "x" + std::to_string(ph));
    return true;
}

// With 1136 by 640 points on 2272 by 1280 pixels, the point (568, 320) becomes pixel (1136, 640).
// Without a canvas the origin is the centre and y points up, so that pixel gives (0, 0) and the
// top left corner gives (-1136, 640).
Vec2 App::ToCanvas(Vec2 windowPixels) const {
    // Mouse coordinates are in window points; the canvas works in drawable pixels.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
    const Vec2 px{windowPixels.x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
                  windowPixels.y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
    if (Canvas* canvas = Canvas::Main())
        return canvas->ScreenToCanvas(px);
    return {px.x - static_cast<float>(pw) * 0.5f, static_cast<float>(ph) * 0.5f - px.y};
}

// Empties the SDL queue before the frame, so input reaches the scene in the frame that follows.
// Needs a window and a scene; Run calls it only with both.
void App::PumpEvents() {
    EventSystem& events = EventSystem::Of(*m_Scene);
    int pw = 1, ph = 1;
    SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Quit(0);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    BackKey::Set(true);
                if (e.key.keysym.sym == SDLK_h)
                    RevealKey::Set(true);
                // Key repeats are ignored, or holding F11 or Alt+Enter would keep switching the
                // mode back and forth.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.sym == SDLK_RETURN ||
                                                                        e.key.keysym.sym == SDLK_KP_ENTER) &&
                                                                       (e.key.keysym.mod & KMOD_ALT))))
                    SetFullscreen(!m_Fullscreen);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_h)
                    RevealKey::Set(false);
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    // If the press was already seen by an earlier frame, the key is released at
                    // once. If press and release arrive in the same pump, releasing now would hide
                    // the press from the game, so Run does it after the frame.
                    if (BackKey::IsDown() && !BackKey::WasPressed())
                        BackKey::Set(false);
                    else
                        m_BackUpPending = true;  // pressed during this pump: release next frame
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events. They are dropped here and under mouse
                // motion, or one tap would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;  // touch comes below
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    events.PointerDown(kMouse, ToCanvas({float(e.button.x), float(e.button.y)}));
                else
                    events.PointerUp(kMouse, ToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    events.PointerMove(kMouse, ToCanvas({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Normalised touch positions go through the same path as the mouse.
                int ww = 1, wh = 1;
                SDL_GetWindowSize(m_Window, &ww, &wh);
                // Touch positions run from 0 to 1, so they are scaled to window points first: 0.5
                // across a window of 1136 points is 568.
                const Vec2 at =
                    ToCanvas({e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
                // Keeps the low 31 bits, so the id fits an int and is never negative.
                const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                if (e.type == SDL_FINGERDOWN)
                    events.PointerDown(id, at);
                else if (e.type == SDL_FINGERMOTION)
                    events.PointerMove(id, at);
                else
                    events.PointerUp(id, at);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Losing focus pauses the platform but leaves m_Hidden alone, so game time
                    // runs on; minimising or hiding the window stops it.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Platform::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetHidden(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Platform::SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetHidden(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
                        Platform::SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
                        // A fullscreen or maximised size is not saved, since it would replace the
                        // windowed size that the next launch should open with.
                        if (!m_Fullscreen && !(SDL_GetWindowFlags(m_Window) & SDL_WINDOW_MAXIMIZED)) {
                            Preferences::SetInt(kPrefWidth, e.window.data1);
                            Preferences::SetInt(kPrefHeight, e.window.data2);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    // Done once after the queue is empty, so several size events cost one update, and a canvas
    // made since the last pump gets its size as well.
    if (Canvas* canvas = Canvas::Main())
        canvas->SetScreenSize(Platform::ScreenSize());
}

}  // namespace engine
