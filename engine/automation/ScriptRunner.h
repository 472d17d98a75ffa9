// Runs an automation script, one command a line, `#` starts a comment. The app calls
// BeforeFrame before every frame; commands run until one needs frames to pass. A failing
// command stops the script with "line N: message". PATH is from the canvas root, '/' between
// names (a full path from a scene root also works); arguments with spaces go in double quotes;
// a last operand (TEXT, VALUE, ARG) is the rest of the line. The README lists every command.
// `dump` lists each component's reflected fields (colour, raycast flag, text, sprite ...) beside
// names, active flags and rectangles, and for a text the lines it is drawn in and the font size
// used (best fit may shrink it); `expect-field` reads a key exactly as `dump` prints it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AutomationHooks.h"
#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

enum class ScriptState { Running, Finished, Failed };

class ScriptRunner {
public:
    static constexpr int kQuitFrames = 600;  // how long `expect-quit` waits for the game to end

    ScriptRunner(const std::string& text, std::string name);  // syntax errors show on the first BeforeFrame
    static std::optional<ScriptRunner> LoadFile(const std::string& path, std::string& error);

    void SetHooks(AutomationHooks hooks) { m_Hooks = std::move(hooks); }
    // A relative screenshot path lands in this folder, so a test script names no machine path.
    void SetOutputDir(std::string dir) { m_OutputDir = std::move(dir); }
    ScriptState BeforeFrame();
    // The game ended by itself with this exit code: the end of a passing script when it waits
    // in `expect-quit` for that code, a failure anywhere else.
    ScriptState GameEnded(int exitCode);
    ScriptState State() const { return m_State; }
    const std::string& Failure() const { return m_Failure; }  // "line N: message"

private:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
        std::vector<std::string> tails;  // tails[k]: the line from argument k on, for last operands
    };
    struct Drag {
        Vec2 from, delta;
        int frames = 1;
        int done = 0;
    };
    struct ExpectQuit {
        int line = 0;
        int code = 0;
        int framesLeft = kQuitFrames;
    };

    bool Run(const Command& c);  // false: failed, or the command needs frames (see m_WaitFrames)
    bool RunCheck(const Command& c);
    bool RunSaved(const Command& c);
    bool RunUnreadable(const Command& c);  // make-unreadable / make-readable
    bool RunClick(const Command& c);
    bool Fail(const Command& c, const std::string& message);
    SceneObject* Resolve(const std::string& path) const;
    SceneObject* RequireActive(const Command& c, const std::string& path);
    std::vector<SceneObject*> CanvasRoots() const;
    std::string PathOf(const SceneObject& object) const;  // as scripts write it
    bool ClickThroughRaycast(const Command& c, SceneObject& target);
    void StartDrag(Vec2 from, Vec2 delta, float seconds);
    bool ReadSaved(const Command& c, SavedFile& out);
    nlohmann::json DumpOne(const SceneObject& object) const;
    void Dump(const SceneObject& object, nlohmann::json& out) const;
    static Vec2 Centre(const SceneObject& object);

    std::string m_Name;
    std::vector<Command> m_Commands;
    std::size_t m_Next = 0;
    int m_CurrentLine = 0;
    AutomationHooks m_Hooks;
    std::string m_OutputDir;  // empty: relative to the working folder
    ScriptState m_State = ScriptState::Running;
    std::string m_Failure;
    int m_WaitFrames = 0;
    std::optional<double> m_WaitUntil;  // game time
    int m_WaitLine = 0;
    std::optional<Drag> m_Drag;
    bool m_ReleaseBack = false;
    bool m_WindowHidden = false;  // by `window-hide`
    std::optional<ExpectQuit> m_ExpectQuit;
};

}  // namespace engine
