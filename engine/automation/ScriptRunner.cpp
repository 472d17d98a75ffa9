// The automation script runner; see ScriptRunner.h.
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/input/BackKey.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int kMaxWaitFrames = 60 * 60 * 10;  // ten minutes of game time per command at most

// Splits a line into words; "double quoted" words may hold spaces. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<std::size_t>& ends) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(word);
        ends.push_back(i);
    }
    return true;
}

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

struct Arity {
    const char* name;
    std::size_t min, max;
};
constexpr Arity kCommands[] = {
    {"frames", 1, 1},         {"wait", 1, 1},
    {"click", 1, 1},          {"click-at", 2, 2},
    {"drag", 3, 4},           {"key", 1, 1},
    {"pause", 0, 0},          {"resume", 0, 0},
    {"screenshot", 1, 1},     {"dump", 0, 1},
    {"expect-active", 1, 1},  {"expect-inactive", 1, 1},
    {"expect-text", 2, 1000}, {"log-contains", 1, 1000},
    {"template", 1, 1},
};

}  // namespace

ScriptRunner::ScriptRunner(const std::string& text, std::string name) : m_Name(std::move(name)) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            // '#' inside quotes belongs to the text.
            bool quoted = false;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"')
                    quoted = !quoted;
                if (line[i] == '#' && !quoted) {
                    line.resize(i);
                    break;
                }
            }
        }
        line = Trim(line);
        if (line.empty())
            continue;
        std::vector<std::string> words;
        std::vector<std::size_t> ends;
        if (!Tokenize(line, words, ends)) {
            m_State = ScriptState::Failed;
            m_Failure = "line " + std::to_string(lineNo) + ": unclosed double quote";
            return;
        }
        Command c;
        c.line = lineNo;
        c.name = words.front();
        c.args.assign(words.begin() + 1, words.end());
        if (words.size() >= 2)
            c.rest = Trim(line.substr(ends[1]));
        if (c.rest.size() >= 2 && c.rest.front() == '"' && c.rest.back() == '"')
            c.rest = c.rest.substr(1, c.rest.size() - 2);
        if (c.name == "log-contains" && ends.size() >= 1) {
            c.rest = Trim(line.substr(ends[0]));
            if (c.rest.size() >= 2 && c.rest.front() == '"' && c.rest.back() == '"')
                c.rest = c.rest.substr(1, c.rest.size() - 2);
        }
        const Arity* arity = nullptr;
        for (const Arity& a : kCommands) {
            if (c.name == a.name)
                arity = &a;
        }
        if (!arity) {
            m_State = ScriptState::Failed;
            m_Failure = "line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
            return;
        }
        if (c.args.size() < arity->min || c.args.size() > arity->max) {
            m_State = ScriptState::Failed;
            m_Failure = "line " + std::to_string(lineNo) + ": wrong number of arguments for " + c.name;
            return;
        }
        m_Commands.push_back(std::move(c));
    }
}

std::optional<ScriptRunner> ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ScriptRunner(text.str(), path);
}

bool ScriptRunner::Fail(const Command& c, const std::string& message) {
    m_State = ScriptState::Failed;
    m_Failure = "line " + std::to_string(c.line) + ": " + message;
    return false;
}

ScriptState ScriptRunner::BeforeFrame() {
    if (m_State != ScriptState::Running)
        return m_State;
    // Multi-frame commands first.
    if (m_ReleaseBack) {
        BackKey::Set(false);
        m_ReleaseBack = false;
        return m_State;
    }
    if (m_Drag) {
        EventSystem* events = EventSystem::Current();
        Drag& d = *m_Drag;
        ++d.done;
        const Vec2 at = d.from + d.delta * (static_cast<float>(d.done) / static_cast<float>(d.frames));
        events->PointerMove(-1, at);
        if (d.done >= d.frames) {
            events->PointerUp(-1, at);
            m_Drag.reset();
        }
        return m_State;
    }
    if (m_WaitFrames > 0) {
        --m_WaitFrames;
        return m_State;
    }
    if (m_WaitUntil) {
        if (Time::GameTime() + 1e-6 < *m_WaitUntil) {
            if (Time::TimeScale() <= 0.f) {
                m_State = ScriptState::Failed;
                m_Failure = "line " + std::to_string(m_WaitLine) +
                            ": wait: the time scale is 0, game time stands still";
            }
            return m_State;
        }
        m_WaitUntil.reset();
    }
    while (m_Next < m_Commands.size()) {
        const Command& c = m_Commands[m_Next++];
        if (!Run(c))
            return m_State;
        if (m_WaitFrames > 0 || m_WaitUntil || m_Drag || m_ReleaseBack) {
            if (m_WaitFrames > 0)
                --m_WaitFrames;  // this frame is the first one waited
            return m_State;
        }
    }
    m_State = ScriptState::Finished;
    return m_State;
}

SceneObject* ScriptRunner::Resolve(const std::string& path) const {
    SceneObject* canvas = m_Hooks.canvasRoot ? m_Hooks.canvasRoot() : nullptr;
    if (canvas) {
        if (path.empty() || path == ".")
            return canvas;
        if (SceneObject* found = canvas->Find(path))
            return found;
    }
    Scene* scene = Scene::Current();
    return scene && !path.empty() ? scene->Find(path) : nullptr;
}

SceneObject* ScriptRunner::RequireActive(const Command& c, const std::string& path) {
    SceneObject* o = Resolve(path);
    if (!o) {
        Fail(c, c.name + ": no object at '" + path + "'");
        return nullptr;
    }
    if (!o->ActiveInHierarchy()) {
        Fail(c, c.name + ": '" + path + "' is inactive");
        return nullptr;
    }
    return o;
}

Vec2 ScriptRunner::Centre(const SceneObject& object) {
    return object.Rect().LocalToWorld(object.Rect().LocalRect().Center());
}

bool ScriptRunner::Run(const Command& c) {
    const auto& a = c.args;
    EventSystem* events = EventSystem::Current();
    if (c.name == "frames") {
        int n = 0;
        if (!ParseInt(a[0], n) || n < 0 || n > kMaxWaitFrames)
            return Fail(c, "frames: bad count '" + a[0] + "'");
        m_WaitFrames = n;
    } else if (c.name == "wait") {
        float s = 0;
        if (!ParseFloat(a[0], s) || s < 0 || s > kMaxWaitFrames / 60.f)
            return Fail(c, "wait: bad seconds '" + a[0] + "'");
        if (s > 0) {
            m_WaitUntil = Time::GameTime() + s;
            m_WaitLine = c.line;
        }
    } else if (c.name == "click" || c.name == "click-at") {
        Vec2 at;
        if (c.name == "click") {
            SceneObject* target = RequireActive(c, a[0]);
            if (!target)
                return false;
            at = Centre(*target);
            const auto hits = events->RaycastAll(at);
            if (hits.empty() || (hits.front() != target && !hits.front()->IsDescendantOf(target))) {
                Log::Info("click " + a[0] + ": the pointer lands on " +
                          (hits.empty() ? std::string("nothing") : hits.front()->Path()));
            }
        } else if (!ParseFloat(a[0], at.x) || !ParseFloat(a[1], at.y)) {
            return Fail(c, "click-at: bad position '" + a[0] + " " + a[1] + "'");
        }
        events->PointerDown(-1, at);
        events->PointerUp(-1, at);
        m_WaitFrames = 1;
    } else if (c.name == "drag") {
        SceneObject* target = RequireActive(c, a[0]);
        if (!target)
            return false;
        Vec2 delta;
        float seconds = 0.2f;
        if (!ParseFloat(a[1], delta.x) || !ParseFloat(a[2], delta.y))
            return Fail(c, "drag: bad offset");
        if (a.size() == 4 && (!ParseFloat(a[3], seconds) || seconds < 0 || seconds > 600))
            return Fail(c, "drag: bad seconds '" + a[3] + "'");
        Drag d;
        d.from = Centre(*target);
        d.delta = delta;
        d.frames = std::max(1, static_cast<int>(std::lround(seconds * 60.f)));
        events->PointerDown(-1, d.from);
        m_Drag = d;
        m_WaitFrames = 1;  // the press is dispatched in this frame; moves follow
    } else if (c.name == "key") {
        if (a[0] != "back")
            return Fail(c, "key: only 'back' is known, not '" + a[0] + "'");
        BackKey::Set(true);
        m_ReleaseBack = true;
    } else if (c.name == "pause" || c.name == "resume") {
        Platform::SetPaused(c.name == "pause");
    } else if (c.name == "screenshot") {
        std::string error;
        if (!m_Hooks.screenshot)
            return Fail(c, "screenshot: no renderer is available");
        if (!m_Hooks.screenshot(a[0], error))
            return Fail(c, "screenshot: " + error);
    } else if (c.name == "template") {
        std::string error;
        if (!m_Hooks.showTemplate)
            return Fail(c, "template: templates cannot be shown here");
        if (!m_Hooks.showTemplate(a[0], error))
            return Fail(c, "template " + a[0] + ": " + error);
        m_WaitFrames = 1;  // its components start in the next frame
    } else if (c.name == "dump") {
        const std::string path = a.empty() ? std::string() : a[0];
        nlohmann::json out;
        if (!path.empty() || (m_Hooks.canvasRoot && m_Hooks.canvasRoot())) {
            SceneObject* o = Resolve(path);
            if (!o)
                return Fail(c, "dump: no object at '" + path + "'");
            Dump(*o, out);
        } else if (Scene* scene = Scene::Current()) {
            out = nlohmann::json::array();
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                nlohmann::json root;
                Dump(*scene->Root(i), root);
                out.push_back(std::move(root));
            }
        }
        const std::string text = out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (m_Hooks.print)
            m_Hooks.print(text);
        else
            std::printf("%s\n", text.c_str());
    } else if (c.name == "expect-active" || c.name == "expect-inactive") {
        SceneObject* o = Resolve(a[0]);
        if (!o)
            return Fail(c, c.name + ": no object at '" + a[0] + "'");
        const bool want = c.name == "expect-active";
        if (o->ActiveInHierarchy() != want) {
            return Fail(c, c.name + ": '" + a[0] + "' is " + (want ? "inactive" : "active"));
        }
    } else if (c.name == "expect-text") {
        SceneObject* o = Resolve(a[0]);
        if (!o)
            return Fail(c, "expect-text: no object at '" + a[0] + "'");
        std::optional<std::string> text = m_Hooks.textOf ? m_Hooks.textOf(*o) : std::nullopt;
        if (!text)
            return Fail(c, "expect-text: '" + a[0] + "' has no text");
        if (*text != c.rest)
            return Fail(c,
                        "expect-text: '" + a[0] + "' shows \"" + *text + "\", expected \"" + c.rest + "\"");
    } else if (c.name == "log-contains") {
        if (!Log::Contains(c.rest))
            return Fail(c, "log-contains: no log line contains \"" + c.rest + "\"");
    }
    return true;
}

void ScriptRunner::Dump(const SceneObject& object, nlohmann::json& out) const {
    // References are shown from the canvas root, like the paths scripts use.
    const SceneObject* root = m_Hooks.canvasRoot ? m_Hooks.canvasRoot() : nullptr;
    const auto& r = object.Rect();
    out["name"] = object.Name();
    out["active"] = object.ActiveSelf();
    out["activeInHierarchy"] = object.ActiveInHierarchy();
    out["anchoredPosition"] = {r.AnchoredPosition().x, r.AnchoredPosition().y};
    out["size"] = {r.Size().x, r.Size().y};
    nlohmann::json components = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* comp = object.ComponentAt(i);
        nlohmann::json entry = m_Hooks.describe ? m_Hooks.describe(*comp) : reflect::Describe(*comp, root);
        if (!entry.is_object())
            entry = nlohmann::json{{"fields", entry}};
        entry["type"] = std::string(comp->TypeName());
        entry["enabled"] = comp->Enabled();
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        nlohmann::json child;
        Dump(*object.Child(i), child);
        children.push_back(std::move(child));
    }
    out["children"] = std::move(children);
}

}  // namespace engine
