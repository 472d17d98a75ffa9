// Runs an automation script, one command a line, `#` starts a comment. The app calls
// BeforeFrame before every frame; commands run until one needs frames to pass. A failing
// command stops the script with "line N: message". Commands: frames N, wait SECONDS,
// click PATH, click-at X Y, drag PATH DX DY [SECONDS], key back, pause, resume,
// screenshot FILE, dump [PATH], expect-active PATH, expect-inactive PATH,
// expect-text PATH TEXT, log-contains TEXT, template NAME. PATH is from the canvas root,
// '/' between names; arguments with spaces go in double quotes. `dump` lists each component's
// reflected fields (colour, raycast flag, text, sprite ...) beside names, active flags and rectangles.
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
    ScriptRunner(const std::string& text, std::string name);  // syntax errors show on the first BeforeFrame
    static std::optional<ScriptRunner> LoadFile(const std::string& path, std::string& error);

    void SetHooks(AutomationHooks hooks) { m_Hooks = std::move(hooks); }
    ScriptState BeforeFrame();
    ScriptState State() const { return m_State; }
    const std::string& Failure() const { return m_Failure; }  // "line N: message"

private:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
        std::string rest;  // the text after the first argument, for TEXT operands
    };
    struct Drag {
        Vec2 from, delta;
        int frames = 1;
        int done = 0;
    };

    bool Run(const Command& c);  // false: failed, or the command needs frames (see m_WaitFrames)
    bool Fail(const Command& c, const std::string& message);
    SceneObject* Resolve(const std::string& path) const;
    SceneObject* RequireActive(const Command& c, const std::string& path);
    void Dump(const SceneObject& object, nlohmann::json& out) const;
    static Vec2 Centre(const SceneObject& object);

    std::string m_Name;
    std::vector<Command> m_Commands;
    std::size_t m_Next = 0;
    AutomationHooks m_Hooks;
    ScriptState m_State = ScriptState::Running;
    std::string m_Failure;
    int m_WaitFrames = 0;
    std::optional<double> m_WaitUntil;  // game time
    int m_WaitLine = 0;
    std::optional<Drag> m_Drag;
    bool m_ReleaseBack = false;
};

}  // namespace engine
