// The player: parses flags, sets up the platform services, owns the scene and runs the frame
// loop until the game quits, the frame limit is hit or the automation script ends.
// Headless: no window, every frame advances time by exactly 1/60 s, no sleeping.
// Window: an SDL window, events pumped each frame, frames capped at the target rate.
// Drawing: the main canvas through engine/render's Renderer, into the window each frame, or
// (headless) into an offscreen surface only when a screenshot is asked for.
// --template NAME / `template NAME` show a template of the prefabs bundle under the canvas.
// Sound: the audio device with a window (one warning and silence when none opens), the silent
// backend headless; --audio chooses either. A headless device mixes in step with the frames.
// Exit codes: 0 done, 1 failure (script, start-up), 2 bad flags, 3 the data folder is in use by
// another copy (nothing in it was touched). With a script the game ending
// by itself passes only where the script waits for it (`expect-quit`).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/scene/Math.h"

struct SDL_Window;

namespace engine {

class Renderer;
class Scene;
class SceneObject;

class App {
public:
    using StartFunction = std::function<void(App&)>;

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- running ----
    int Run(int argc, char** argv, StartFunction start);
    int Run(const std::vector<std::string>& args, StartFunction start);  // args without the program name
    void Quit(int exitCode = 0);  // ends the loop after the current frame
    // The player's text for a start on a data folder another copy holds; set before Run. It may
    // read but never write.
    void SetFolderInUseText(std::function<std::string()> text) { m_FolderInUseText = std::move(text); }
    static constexpr int kFolderInUseExit = 3;
    void SetOptionLimits(AppOptionLimits limits) { m_OptionLimits = limits; }  // before Run
    static App* Current();

    // ---- what the game may ask ----
    const AppOptions& Options() const { return m_Options; }
    std::optional<std::string> Flag(std::string_view name) const;  // game flags, e.g. "mission"
    std::optional<int> IntFlag(std::string_view name) const;
    bool IsHeadless() const { return m_Options.headless; }
    Scene& GetScene() { return *m_Scene; }
    SDL_Window* Window() const { return m_Window; }  // null when headless
    Vec2 ScreenSize() const;
    // Fullscreen (the desktop's own size) or a window; F11 and Alt+Enter toggle it. The mode and
    // the window's size are kept in the preferences ("WindowFullscreen", "WindowWidth",
    // "WindowHeight") for the next launch; --width/--height override the size. Headless the
    // mode is only remembered and logged.
    bool IsFullscreen() const { return m_Fullscreen; }
    void SetFullscreen(bool fullscreen);

    // ---- drawing: the renderer by default; a game or test may replace either part ----
    struct Presenter {
        std::function<void(Scene&)> draw;  // each frame after the scene's frame, window mode
        std::function<bool(const std::string& file, std::string& error)> screenshot;
    };
    void SetPresenter(Presenter presenter) { m_Presenter = std::move(presenter); }
    Renderer* GetRenderer() const { return m_Renderer.get(); }  // none until something is drawn
    AutomationHooks& Hooks() { return m_Hooks; }  // filled with defaults; the game may refine them

    // ---- templates (the viewer behind --template and the script's `template`) ----
    // Instantiates a template of the prefabs bundle: one that carries its own Canvas becomes a
    // scene root, any other goes under the canvas (a "Canvas" root made when there is none).
    // Bundles not opened yet are opened from the streaming-assets folder first.
    SceneObject* ShowTemplate(const std::string& name, std::string& error);

private:
    bool SetUpServices(std::string& error);
    bool LockDataFolder(std::string& error);  // false: in use; nothing may touch the folder then
    bool OpenWindow(std::string& error);
    void CloseWindow();
    void PumpEvents();
    void OpenAudio();  // the device with a window or --audio mixer, else the silent backend
    void InstallDefaults();
    bool OpenContentBundles(std::string& error);
    void CloseContentBundles();
    void ShutDown();
    SceneObject* MainCanvasObject();
    Renderer* EnsureRenderer(std::string& error);
    void DrawFrame();
    bool TakeScreenshot(const std::string& file, std::string& error);
    Vec2 ToCanvas(Vec2 windowPixels) const;
    void SetHidden(bool hidden);  // a hidden or minimised window stops game time
    bool ResizeWindow(int width, int height, std::string& error);
    void AnnounceWindowSize();  // a size event for a change the game made

    AppOptions m_Options;
    std::unique_ptr<Scene> m_Scene;
    SDL_Window* m_Window = nullptr;
    bool m_SdlStarted = false;
    bool m_Quit = false;
    int m_ExitCode = 0;
    bool m_BackUpPending = false;
    bool m_Hidden = false;
    bool m_Fullscreen = false;
    std::array<int, 2> m_WindowedSize{0, 0};  // restored when fullscreen ends
    Presenter m_Presenter;
    std::unique_ptr<Renderer> m_Renderer;
    bool m_ContentOpened = false;
    std::vector<std::string> m_OpenedBundles;  // handed to the asset resolver; taken back at the end
    AutomationHooks m_Hooks;
    std::function<std::string()> m_FolderInUseText;
    AppOptionLimits m_OptionLimits;
    bool m_FolderInUse = false;
};

}  // namespace engine
