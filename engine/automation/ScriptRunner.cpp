// The automation script runner; see ScriptRunner.h.
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/input/BackKey.h"
#include "engine/input/EventSystem.h"
#include "engine/input/RevealKey.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProcessStats.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Turns a text script into a list of commands and plays them against a running game, one call of
// BeforeFrame per frame. The constructor settles what needs no game: quotes, command names and
// argument counts. BeforeFrame first continues work that spans frames (a key release, a drag, a
// wait, an awaited exit), then hands commands to Run until one needs a frame to pass. Run acts
// through the event system, the platform and the hooks, and passes the rest on to RunCheck,
// RunSaved and RunUnreadable. All share the script state: the first failure stores its line and
// message, and no command runs after it.
constexpr int kMaxWaitFrames = 60 * 60 * 10;              // ten minutes of game time per command at most
// The LL suffix matters: the product is 3,162,240,000, which does not fit in a 32-bit int.
constexpr long long kMaxClockStep = 100LL * 366 * 86400;  // a century

// Splits a line into words; "double quoted" words may hold spaces. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<std::size_t>& starts,
              std::vector<std::size_t>& ends) {
    // A quote opens a quoted word only where a word begins; inside a word it is an ordinary
    // character. `click "Main Menu/Play"` gives the words click and Main Menu/Play, and the second
    // start is the position of the opening quote, not of the M. An empty pair of quotes gives an
    // empty word. On an open quote `starts` already holds one entry more than `out`, so the caller
    // has to drop the results.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size())
            break;
        starts.push_back(i);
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

// Carriage returns are trimmed as well, because LoadFile reads in binary mode and scripts with
// Windows line endings keep theirs. Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be used up, so "1.5x" fails, and so does empty text. from_chars ignores the
// locale and takes no leading '+' or blank, but it does accept "inf" and "nan", which is why the
// finite test is there.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Fails on a number too large for an int as well as on trailing characters. Any narrower range is
// up to the caller.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// The N of `click-button METHOD [N]`: 1 when absent.
bool ParseOrdinal(const std::vector<std::string>& a, std::size_t index, int& out) {
    // The index counts operands without the command name, so 1 is the second one. Refusing
    // anything below 1 is what lets RunClick index its matches with nth - 1.
    out = 1;
    return a.size() <= index || (ParseInt(a[index], out) && out >= 1);
}

// Save files are plain names in the data folder, never paths.
bool ValidFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    // The bytes are compared as unsigned: with a signed char, the bytes of a non-ASCII UTF-8 name
    // would be negative, fall below 0x20 and be refused.
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == '/' || ch == '\\' || ch == 0x7f)
            return false;
    }
    return true;
}

// Numbers within a small tolerance, arrays and objects member by member, the rest exactly.
bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        // The tolerance is 0.001 up to an expected size of 1 and a thousandth of the expected
        // value beyond it: 0.2 matches a float that reads 0.200000003, and 200 matches 200.15 but
        // not 200.5. Whole numbers get the same slack, so an expected 5000 also matches 5004.
        return std::fabs(a - e) <= 1e-3 * std::max(1.0, std::fabs(e));
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size())
            return false;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (!JsonMatches(actual[i], expected[i]))
                return false;
        }
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // With equal sizes, finding each expected key in the actual object proves that both have
        // the same keys, so an extra member is a mismatch too.
        if (actual.size() != expected.size())
            return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const auto found = actual.find(it.key());
            if (found == actual.end() || !JsonMatches(*found, it.value()))
                return false;
        }
        return true;
    }
    return actual == expected;
}

// VALUE as JSON where it parses, else as text; a text field also matches VALUE's exact text.
bool ValueMatches(const nlohmann::json& actual, const std::string& value) {
    // Parsing without exceptions yields a discarded value for plain words such as Play, which then
    // go to the text comparison. That comparison is also needed for VALUE 12 against a text field
    // holding "12": it parses as a number, and a number does not equal a string.
    const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    if (!parsed.is_discarded() && JsonMatches(actual, parsed))
        return true;
    return actual.is_string() && actual.get<std::string>() == value;
}

std::string Show(const nlohmann::json& value) {
    // Prints on a single line. The replace handler keeps invalid UTF-8 in a field from throwing
    // while a failure message is being built.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// For messages only: quotes inside an item are not escaped, and an empty list shows as [].
std::string ListText(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", \"" : "\"") + items[i] + "\"";
    return out + "]";
}

// Visits a parent before its children and the children in order; this order decides what the N of
// click-button and click-named refers to. An object being destroyed is skipped with everything
// below it, while inactive objects are visited and left to the visitor to filter.
void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (object.IsDestroying())
        return;
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), visit);
}

// The counts leave out the command name itself.
struct Arity {
    const char* name;
    std::size_t min, max;
};
constexpr std::size_t kRest = 1000;  // a last operand that is the rest of the line
// A new command needs an entry here and a branch in Run or one of the checks. An entry without a
// branch would pass as a step that does nothing, because RunCheck ends by returning true.
constexpr Arity kCommands[] = {
    {"frames", 1, 1},
    {"wait", 1, 1},
    {"click", 1, 1},
    {"click-at", 2, 2},
    {"click-button", 1, 2},
    {"click-named", 1, 2},
    {"find", 1, 1},
    {"stats", 1, 1},
    {"drag", 3, 4},
    {"drag-at", 4, 5},
    {"key", 1, 1},
    {"key-down", 1, 1},
    {"key-up", 1, 1},
    {"pause", 0, 0},
    {"resume", 0, 0},
    {"message", 2, kRest},
    {"test-call", 2, kRest},
    {"kill-at-save", 0, 0},
    {"online", 0, 0},
    {"offline", 0, 0},
    {"clock", 1, 1},
    {"screenshot", 1, 1},
    {"dump", 0, 1},
    {"expect-active", 1, 1},
    {"expect-inactive", 1, 1},
    {"expect-gone", 1, 1},
    {"expect-hidden", 1, 1},
    {"expect-text", 2, kRest},
    {"expect-field", 3, kRest},
    {"expect-saved", 3, kRest},
    {"expect-unsaved", 2, 2},
    {"expect-list", 1, kRest},
    {"set-saved", 3, kRest},
    {"make-unreadable", 1, 1},
    {"make-readable", 1, 1},
    {"expect-quit", 0, 1},
    {"log-contains", 1, kRest},
    {"template", 1, 1},
    {"window-size", 2, 2},
    {"expect-on-screen", 1, 1},
    {"expect-covers-screen", 1, 1},
    {"window-hide", 0, 0},
    {"window-show", 0, 0},
};

}  // namespace

// Does not throw on a bad script: the runner comes out in the Failed state with the reason stored,
// and BeforeFrame then returns that state. The first bad line ends the parsing.
ScriptRunner::ScriptRunner(const std::string& text, std::string name) : m_Name(std::move(name)) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the commands read so far, so that no part of a malformed script can run. The line
    // number is captured by reference and is that of the line being read.
    auto fail = [&](const std::string& message) {
        m_State = ScriptState::Failed;
        m_Failure = "line " + std::to_string(lineNo) + ": " + message;
        m_Commands.clear();
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A comment starts a line ("#note") or is a '#' standing alone ("wait 1  # note"). Inside
        // quotes, or as the start of a word (a colour such as #C8553D80), it belongs to the text.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            const bool wordStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
            // A second '#' counts as standing alone, so "wait 1 ## note" is cut as well. The
            // carriage return is tested here because the line is trimmed only after this loop. In
            // `expect-field Box Image.m_Color #C8553D80` the '#' is followed by a C and does not
            // start the line, so the colour stays.
            const bool alone = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' ||
                               line[i + 1] == '\r' || line[i + 1] == '#';
            const bool lineStart = line.find_first_not_of(" \t") == i;
            if (line[i] == '#' && !quoted && wordStart && (alone || lineStart)) {
                line.resize(i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty())
            continue;
        std::vector<std::string> words;
        std::vector<std::size_t> starts, ends;
        if (!Tokenize(line, words, starts, ends)) {
            fail("unclosed double quote");
            return;
        }
        // args and tails run in parallel: tails[i] is the text from args[i] to the end of the
        // line. For `expect-text Title Game  over`, args[1] is Game while tails[1] is "Game  over"
        // with both spaces. When args[i] is the last word, its tail is the word without its
        // quotes.
        Command c;
        c.line = lineNo;
        // A trimmed line that is not empty always gives at least one word, so front() exists.
        c.name = words.front();
        c.args.assign(words.begin() + 1, words.end());
        // A last operand is the rest of the line: one (possibly quoted) word as written, or
        // several words with their spacing.
        for (std::size_t k = 1; k < words.size(); ++k)
            c.tails.push_back(k + 1 == words.size() ? words[k] : Trim(line.substr(starts[k])));
        const Arity* arity = nullptr;
        for (const Arity& a : kCommands) {
            if (c.name == a.name)
                arity = &a;
        }
        if (!arity) {
            fail("unknown command '" + c.name + "'");
            return;
        }
        // Run and the checks index args and tails without testing the size again, and rely on
        // these bounds. Lowering a minimum in kCommands means looking at the branch that uses the
        // operand.
        if (c.args.size() < arity->min || c.args.size() > arity->max) {
            fail("wrong number of arguments for " + c.name);
            return;
        }
        // Tested when a further command arrives rather than on expect-quit itself, so blank lines
        // and comments may still come after it.
        if (!m_Commands.empty() && m_Commands.back().name == "expect-quit") {
            fail("nothing can follow expect-quit (line " + std::to_string(m_Commands.back().line) +
                 "): the game has ended there");
            return;
        }
        m_Commands.push_back(std::move(c));
    }
}

// Returns nothing only when the file cannot be opened. A file that opens but does not parse still
// gives a runner, already in the Failed state, and `error` is left alone. The path serves as the
// script's name.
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

// Returns false so that a command can end with `return Fail(...)`. The message gets the line
// number here but not the command's name, which each caller puts in itself.
bool ScriptRunner::Fail(const Command& c, const std::string& message) {
    m_State = ScriptState::Failed;
    m_Failure = "line " + std::to_string(c.line) + ": " + message;
    return false;
}

// To be called once before each frame while the script runs. Each kind of pending work returns
// early, so a frame passes before the next command is looked at; only a timed wait that has run
// out falls through to new commands in the same call.
ScriptState ScriptRunner::BeforeFrame() {
    if (m_State != ScriptState::Running)
        return m_State;
    // Multi-frame commands first.
    if (m_ReleaseBack) {
        // `key back` pressed the key in the previous call, so it was down for one whole frame.
        // Returning after the release gives the game a frame with the key up as well, before the
        // next command.
        BackKey::Set(false);
        m_ReleaseBack = false;
        return m_State;
    }
    if (m_Drag) {
        EventSystem* events = EventSystem::Current();
        Drag& d = *m_Drag;
        ++d.done;
        // The position is worked out from the start each time instead of adding steps, so rounding
        // does not pile up. With 12 frames, the third call puts the pointer a quarter of the way
        // along; in the last one the factor is exactly 1, and the release lands on from + delta.
        const Vec2 at = d.from + d.delta * (static_cast<float>(d.done) / static_cast<float>(d.frames));
        events->PointerMove(-1, at);
        // The last move and the release go out in the same frame, at the same point.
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
        // The deadline is in game time, so a slowed game waits for more frames. The small
        // allowance keeps a rounding error in the summed frame times from costing one more frame.
        if (Time::GameTime() + 1e-6 < *m_WaitUntil) {
            // With the time scale at 0 the deadline would never come and the script would hang, so
            // it fails with the line of the wait, which was kept for this message.
            if (Time::TimeScale() <= 0.f) {
                m_State = ScriptState::Failed;
                m_Failure = "line " + std::to_string(m_WaitLine) +
                            ": wait: the time scale is 0, game time stands still";
            }
            return m_State;
        }
        m_WaitUntil.reset();
    }
    if (m_ExpectQuit) {
        // This only counts down; success comes through GameEnded. The count is lowered before the
        // test, so kQuitFrames calls pass and the one after them fails.
        if (--m_ExpectQuit->framesLeft < 0) {
            m_State = ScriptState::Failed;
            m_Failure = "line " + std::to_string(m_ExpectQuit->line) +
                        ": expect-quit: the game did not end within " + std::to_string(kQuitFrames) +
                        " frames";
        }
        return m_State;
    }
    while (m_Next < m_Commands.size()) {
        // m_Next moves past the command before it runs, so a later call goes on with the one after
        // it. The line is remembered for GameEnded, which has no command at hand when the game
        // stops.
        const Command& c = m_Commands[m_Next++];
        m_CurrentLine = c.line;
        if (!Run(c))
            return m_State;
        // Commands that leave nothing pending run one after another before the same frame, so a
        // row of checks sees one unchanged moment of the game.
        if (m_WaitFrames > 0 || m_WaitUntil || m_Drag || m_ReleaseBack || m_ExpectQuit) {
            // `frames 3` run before frame 10 lets frames 10, 11 and 12 pass, and the next command
            // runs before frame 13. A command that sets the count to 1 comes down to 0 here, which
            // simply means that one frame passes before the next command.
            if (m_WaitFrames > 0)
                --m_WaitFrames;  // this frame is the first one waited
            return m_State;
        }
    }
    m_State = ScriptState::Finished;
    return m_State;
}

// Called when the game has ended, with its exit code. It decides only a script that is still
// running; one already finished or failed keeps its result. An exit counts as success only while
// expect-quit is pending and the codes agree.
ScriptState ScriptRunner::GameEnded(int exitCode) {
    if (m_State != ScriptState::Running)
        return m_State;
    const std::string code = std::to_string(exitCode);
    if (m_ExpectQuit) {
        if (exitCode == m_ExpectQuit->code) {
            m_State = ScriptState::Finished;
            return m_State;
        }
        m_State = ScriptState::Failed;
        m_Failure = "line " + std::to_string(m_ExpectQuit->line) +
                    ": expect-quit: the game ended with exit code " + code + ", expected " +
                    std::to_string(m_ExpectQuit->code);
        return m_State;
    }
    m_State = ScriptState::Failed;
    m_Failure = "line " + std::to_string(std::max(m_CurrentLine, 1)) +
                ": the game ended by itself (exit code " + code + ") where the script did not expect it";
    return m_State;
}

// Paths are tried below the canvas first and then in the whole scene, so where both have a match
// the one under the canvas wins. An empty path or "." means the canvas itself. Gives null when
// nothing matches or there is no scene.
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

// On null the failure is already recorded, so the caller only has to return false.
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

std::vector<SceneObject*> ScriptRunner::CanvasRoots() const {
    // The main canvas first, then every other root that is a canvas (screens of their own).
    std::vector<SceneObject*> roots;
    if (SceneObject* canvas = m_Hooks.canvasRoot ? m_Hooks.canvasRoot() : nullptr)
        roots.push_back(canvas);
    if (Scene* scene = Scene::Current()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            SceneObject* root = scene->Root(i);
            // The comparison with the front keeps the main canvas from being listed twice when it
            // is a scene root itself; a second entry would count its buttons twice and shift the N
            // of click-button.
            if (root->GetComponent<Canvas>() && (roots.empty() || roots.front() != root))
                roots.push_back(root);
        }
    }
    return roots;
}

std::string ScriptRunner::PathOf(const SceneObject& object) const {
    const SceneObject* canvas = m_Hooks.canvasRoot ? m_Hooks.canvasRoot() : nullptr;
    if (canvas && object.IsDescendantOf(canvas)) {
        // The added slash makes the prefix end at a whole name: with the base "UI/",
        // "UI/Menu/Play" becomes "Menu/Play", while "UI2/Play" is not taken to lie under UI. An
        // object outside the canvas keeps its full path.
        const std::string full = object.Path(), base = canvas->Path() + "/";
        if (full.rfind(base, 0) == 0)
            return full.substr(base.size());
    }
    return object.Path();
}

// The middle of the object's own rectangle, carried into world space. Clicks, raycasts and drags
// on a named object all take their point from here.
Vec2 ScriptRunner::Centre(const SceneObject& object) {
    return object.Rect().LocalToWorld(object.Rect().LocalRect().Center());
}

// The strict click behind click-button and click-named: it presses only if the first raycast hit
// is the target or something inside it, such as a button's label. Otherwise it fails and names
// what is in the way, where plain `click` merely logs it and presses all the same.
bool ScriptRunner::ClickThroughRaycast(const Command& c, SceneObject& target) {
    EventSystem* events = EventSystem::Current();
    if (!events)
        return Fail(c, c.name + ": there is no event system to click through");
    const Vec2 at = Centre(target);
    const auto hits = events->RaycastAll(at);
    const std::string where = "'" + PathOf(target) + "'";
    if (hits.empty())
        return Fail(c, c.name + " " + c.args[0] + ": nothing takes a click at the centre of " + where);
    if (hits.front() != &target && !hits.front()->IsDescendantOf(&target))
        return Fail(c, c.name + " " + c.args[0] + ": '" + PathOf(*hits.front()) + "' lies on top of " +
                           where + " and takes the click");
    Log::Info(c.name + " " + c.args[0] + ": " + PathOf(target));
    // Press and release go out in the same frame with the same pointer id, and the frame waited
    // for afterwards gives the game time to react before the next command.
    events->PointerDown(-1, at);
    events->PointerUp(-1, at);
    m_WaitFrames = 1;
    return true;
}

// Needs an event system, which Run checks before calling. It only presses; BeforeFrame does the
// moves and the release from the stored Drag.
void ScriptRunner::StartDrag(Vec2 from, Vec2 delta, float seconds) {
    Drag d;
    d.from = from;
    d.delta = delta;
    // Seconds become frames at a nominal 60 per second: 0.2 s is 12 frames. A drag of 0 seconds
    // still gets one frame, which also keeps BeforeFrame from dividing by zero.
    d.frames = std::max(1, static_cast<int>(std::lround(seconds * 60.f)));
    EventSystem::Current()->PointerDown(-1, d.from);
    m_Drag = d;
    m_WaitFrames = 1;  // the press is dispatched in this frame; moves follow
}

// Collects the matches on all canvases first and then picks number nth, so a failure can tell
// "none" from "fewer than asked for". The numbering follows CanvasRoots and then Walk, and counts
// active objects only.
bool ScriptRunner::RunClick(const Command& c) {
    const auto& a = c.args;
    int nth = 1;
    if (!ParseOrdinal(a, 1, nth))
        return Fail(c, c.name + ": bad number '" + a[1] + "' (1 is the first)");
    const bool byMethod = c.name == "click-button";
    std::vector<SceneObject*> found;
    for (SceneObject* root : CanvasRoots()) {
        Walk(*root, [&](SceneObject& o) {
            if (!o.ActiveInHierarchy())
                return;
            if (!byMethod) {
                if (o.Name() == a[0])
                    found.push_back(&o);
                return;
            }
            const Button* button = o.GetComponent<Button>();
            if (!button || !button->Enabled())
                return;
            // Leaving at the first matching call makes a button count once even if its click list
            // names the method twice.
            for (const MethodCall& call : button->m_OnClick) {
                if (call.m_Method == a[0]) {
                    found.push_back(&o);
                    return;
                }
            }
        });
    }
    if (found.empty())
        return Fail(
            c, c.name + (byMethod ? ": no active button calls " : ": no active object is called ") + a[0]);
    if (static_cast<std::size_t>(nth) > found.size())
        return Fail(c, c.name + ": asked for number " + std::to_string(nth) + ", but only " +
                           std::to_string(found.size()) +
                           (byMethod ? " active buttons call " : " active objects are called ") + a[0]);
    return ClickThroughRaycast(c, *found[static_cast<std::size_t>(nth - 1)]);
}

// Damaged files fail here for every command that reads. A file that does not exist is no failure
// at this point, since expect-unsaved and an empty expect-list accept it.
bool ScriptRunner::ReadSaved(const Command& c, SavedFile& out) {
    const std::string& file = c.args[0];
    if (!ValidFileName(file))
        return Fail(c, c.name + ": '" + file + "' is not a save file name (a plain name like Setting)");
    if (!m_Hooks.readSaved)
        return Fail(c, c.name + ": save files cannot be read here (no game is running)");
    out = m_Hooks.readSaved(file);
    if (out.status == SavedFile::Status::Damaged)
        return Fail(c, c.name + ": " + file + " is damaged: " + out.error);
    return true;
}

// A folder in a save file's place, as a broken storage or a stray copy would leave it; the file
// waits beside it as "<FILE>.unreadable" until make-readable puts it back.
bool ScriptRunner::RunUnreadable(const Command& c) {
    const std::string& file = c.args[0];
    if (!ValidFileName(file))
        return Fail(c, c.name + ": '" + file + "' is not a save file name (a plain name like Setting)");
    // After `make-unreadable Setting`, the file is called Setting.unreadable and a folder named
    // Setting stands in its place, so opening Setting as a file fails.
    const std::filesystem::path place = Platform::PersistentDataPath() / file;
    std::filesystem::path parked = place;
    parked += ".unreadable";
    std::error_code ec;
    if (c.name == "make-unreadable") {
        // symlink_status looks at the entry itself, so a link is moved as a link, even one that
        // points nowhere. With no entry there, only the folder is made, and make-readable later
        // just removes it.
        if (std::filesystem::exists(std::filesystem::symlink_status(place)))
            std::filesystem::rename(place, parked, ec);
        // The folder is made only if the rename worked; otherwise the first error is kept and
        // reported below.
        if (!ec)
            std::filesystem::create_directory(place, ec);
    } else {
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(place)))
            return Fail(c, "make-readable: " + file + " was not made unreadable");
        // remove deletes a folder only when it is empty, so anything put inside it meanwhile makes
        // this fail with an error instead of being lost. The parked file goes back only once its
        // name is free again.
        std::filesystem::remove(place, ec);
        if (!ec && std::filesystem::exists(std::filesystem::symlink_status(parked)))
            std::filesystem::rename(parked, place, ec);
    }
    if (ec)
        return Fail(c, c.name + ": " + file + ": " + ec.message());
    Log::Info(c.name + " " + file);
    return true;
}

// set-saved is handled first, because it goes through the game's own store and need not read the
// file. The expectations read the file afresh each time, so they see what has reached the disk.
bool ScriptRunner::RunSaved(const Command& c) {
    const auto& a = c.args;
    if (c.name == "set-saved") {
        if (!ValidFileName(a[0]))
            return Fail(c, "set-saved: '" + a[0] + "' is not a save file name (a plain name like Setting)");
        if (!m_Hooks.setSaved)
            return Fail(c, "set-saved: save files cannot be written here (no game is running)");
        std::string error;
        if (!m_Hooks.setSaved(a[0], a[1], c.tails[2], error))
            return Fail(c, "set-saved: " + error);
        Log::Info("set-saved " + a[0] + " " + a[1] + " = " + c.tails[2]);
        return true;
    }
    SavedFile f;
    if (!ReadSaved(c, f))
        return false;
    const bool missing = f.status == SavedFile::Status::Missing;
    if (c.name == "expect-list") {
        // The whole list is compared, with its order and duplicates. `expect-list Mission1Bag`
        // without items passes for an empty list and for a file that does not exist.
        const std::vector<std::string> want(a.begin() + 1, a.end());
        if (!missing && !f.isList)
            return Fail(c, "expect-list: " + a[0] + " is a key/value file; use expect-saved");
        if (missing && !want.empty())
            return Fail(c, "expect-list: there is no file " + a[0] + " in the data folder, expected " +
                               ListText(want));
        if (!missing && f.items != want)
            return Fail(
                c, "expect-list: " + a[0] + " holds " + ListText(f.items) + ", expected " + ListText(want));
        return true;
    }
    if (!missing && f.isList)
        return Fail(c, c.name + ": " + a[0] + " is a list file; use expect-list");
    const std::pair<std::string, std::string>* entry = nullptr;
    // The search does not stop at the first match, so for a key that stands in the file twice the
    // last entry counts.
    for (const auto& pair : f.values) {
        if (pair.first == a[1])
            entry = &pair;
    }
    // Comes before the test for an absent file on purpose: a key in a file that was never written
    // is unsaved too.
    if (c.name == "expect-unsaved") {
        if (entry)
            return Fail(c, "expect-unsaved: " + a[0] + " holds " + a[1] + " = \"" + entry->second + "\"");
        return true;
    }
    if (missing)
        return Fail(c, "expect-saved: there is no file " + a[0] + " in the data folder");
    if (!entry)
        return Fail(c, "expect-saved: " + a[0] + " has no key " + a[1]);
    // Compared as exact text, without the tolerance of expect-field: a saved "1.0" does not match
    // 1.
    if (entry->second != c.tails[2])
        return Fail(c, "expect-saved: " + a[0] + " " + a[1] + " is \"" + entry->second + "\", expected \"" +
                           c.tails[2] + "\"");
    return true;
}

// The checks look once, at this moment, and do not wait for a condition to come true. A script has
// to put `frames` or `wait` before a check on something that takes time.
bool ScriptRunner::RunCheck(const Command& c) {
    const auto& a = c.args;
    if (c.name == "expect-gone") {
        if (Resolve(a[0]))
            return Fail(c, "expect-gone: '" + a[0] + "' still exists");
    } else if (c.name == "expect-hidden") {
        // Not on screen, whether never made or made and hidden.
        if (SceneObject* o = Resolve(a[0]); o && o->ActiveInHierarchy())
            return Fail(c, "expect-hidden: '" + a[0] + "' is on screen");
    } else if (c.name == "expect-active" || c.name == "expect-inactive") {
        // The object has to exist for both commands: expect-inactive fails on an object that was
        // never made, where expect-hidden would pass.
        SceneObject* o = Resolve(a[0]);
        if (!o)
            return Fail(c, c.name + ": no object at '" + a[0] + "'");
        const bool want = c.name == "expect-active";
        if (o->ActiveInHierarchy() != want)
            return Fail(c, c.name + ": '" + a[0] + "' is " + (want ? "inactive" : "active"));
    } else if (c.name == "expect-text") {
        SceneObject* o = Resolve(a[0]);
        if (!o)
            return Fail(c, "expect-text: no object at '" + a[0] + "'");
        // With no textOf hook, each object counts as having no text, and the check fails below.
        std::optional<std::string> text = m_Hooks.textOf ? m_Hooks.textOf(*o) : std::nullopt;
        if (!text)
            return Fail(c, "expect-text: '" + a[0] + "' has no text");
        if (*text != c.tails[1])
            return Fail(
                c, "expect-text: '" + a[0] + "' shows \"" + *text + "\", expected \"" + c.tails[1] + "\"");
    } else if (c.name == "expect-field") {
        SceneObject* o = Resolve(a[0]);
        if (!o)
            return Fail(c, "expect-field: no object at '" + a[0] + "'");
        // Reads the same data that `dump` prints, so a field is written here just as the dump
        // shows it.
        const nlohmann::json entry = DumpOne(*o);
        const std::string& key = a[1];
        const auto dot = key.find('.');
        const nlohmann::json* actual = nullptr;
        // Without a dot only plain values are accepted. `size` is an array here and so is refused;
        // it has to be written RectTransform.size.
        if (dot == std::string::npos) {
            // Object-level keys: name, active, activeInHierarchy.
            if (const auto it = entry.find(key); it != entry.end() && !it->is_structured())
                actual = &*it;
            if (!actual)
                return Fail(c, "expect-field: '" + key +
                                   "' is not a key (write Component.field, e.g. Image.m_Color)");
        } else {
            const std::string type = key.substr(0, dot), field = key.substr(dot + 1);
            const nlohmann::json* fields = nullptr;
            if (type == "RectTransform") {
                fields = &entry.at("RectTransform");
            } else {
                for (const auto& comp : entry.at("components")) {
                    // With several components of one type, only the first can be reached this way.
                    if (!fields && comp.value("type", "") == type)
                        fields = &comp;
                }
            }
            if (!fields)
                return Fail(c, "expect-field: '" + a[0] + "' has no " + type + " component");
            const auto it = fields->find(field);
            // "type" is the label that DumpOne adds, so it is neither accepted nor listed as a
            // field. "enabled" is added there too but can be checked, as in Button.enabled.
            if (it == fields->end() || field == "type") {
                std::string known;
                for (auto f = fields->begin(); f != fields->end(); ++f) {
                    if (f.key() != "type")
                        known += (known.empty() ? "" : ", ") + f.key();
                }
                return Fail(c,
                            "expect-field: " + type + " has no field '" + field + "' (it has " + known + ")");
            }
            actual = &*it;
        }
        if (!ValueMatches(*actual, c.tails[2]))
            return Fail(c, "expect-field: '" + a[0] + "' " + key + " is " + Show(*actual) + ", expected " +
                               c.tails[2]);
    } else if (c.name == "expect-on-screen" || c.name == "expect-covers-screen") {
        // The object's rectangle against the window's, both in canvas units.
        SceneObject* o = RequireActive(c, a[0]);
        if (!o)
            return false;
        const Canvas* canvas = Canvas::Main();
        if (!canvas)
            return Fail(c, c.name + ": there is no canvas");
        // Canvas coordinates have their origin in the middle, so a canvas of 1920 by 1080 spans
        // (-960, -540) to (960, 540).
        const Vec2 half = canvas->Size() * 0.5f;
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        // Takes the smallest upright box around the corners, so a rotated object is judged by that
        // box and not by its own outline.
        for (const Vec2 p : o->Rect().WorldCorners()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Half a unit of slack in favour of passing: with a window edge at 960, an object reaching
        // 960.4 is still on screen, and one that ends at 959.6 still covers it.
        constexpr float kSlack = 0.5f;
        const bool inside = lo.x >= -half.x - kSlack && lo.y >= -half.y - kSlack && hi.x <= half.x + kSlack &&
                            hi.y <= half.y + kSlack;
        const bool covers = lo.x <= -half.x + kSlack && lo.y <= -half.y + kSlack && hi.x >= half.x - kSlack &&
                            hi.y >= half.y - kSlack;
        auto box = [](Vec2 l, Vec2 h) {
            char text[96];
            std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", l.x, l.y, h.x, h.y);
            return std::string(text);
        };
        if (c.name == "expect-on-screen" ? !inside : !covers)
            return Fail(c, c.name + ": '" + a[0] + "' spans " + box(lo, hi) + ", the window " +
                               box(half * -1.f, half));
    } else if (c.name == "log-contains") {
        if (!Log::Contains(c.tails[0]))
            return Fail(c, "log-contains: no log line contains \"" + c.tails[0] + "\"");
    } else if (c.name == "expect-saved" || c.name == "expect-unsaved" || c.name == "expect-list" ||
               c.name == "set-saved") {
        return RunSaved(c);
    } else if (c.name == "make-unreadable" || c.name == "make-readable") {
        return RunUnreadable(c);
    }
    return true;
}

// Carries out one command and returns false only after a failure has been recorded. Commands that
// take time do not block: they set a wait, a drag, a key release or an awaited exit, which
// BeforeFrame then works through.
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
        // The limit is the same as for frames: 36000 / 60 gives 600 seconds.
        if (!ParseFloat(a[0], s) || s < 0 || s > kMaxWaitFrames / 60.f)
            return Fail(c, "wait: bad seconds '" + a[0] + "'");
        // With no game time passing, the deadline would never be reached. Counted frames still go
        // by, which is why the message points to them.
        if (m_WindowHidden && s > 0)
            return Fail(c, "wait: the window is hidden and game time stands still (wait in frames)");
        if (s > 0) {
            m_WaitUntil = Time::GameTime() + s;
            m_WaitLine = c.line;
        }
    } else if (c.name == "click" || c.name == "click-at") {
        if (!events)
            return Fail(c, c.name + ": there is no event system to click through");
        Vec2 at;
        if (c.name == "click") {
            SceneObject* target = RequireActive(c, a[0]);
            if (!target)
                return false;
            at = Centre(*target);
            const auto hits = events->RaycastAll(at);
            // Something else under the pointer is only noted in the log; the click still goes out
            // and lands where a player's would. Use click-button or click-named to have this fail.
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
    } else if (c.name == "click-button" || c.name == "click-named") {
        return RunClick(c);
    } else if (c.name == "find") {
        int count = 0;
        // Goes through all scene roots and lists inactive objects too, so it helps to find the
        // path of something that is not showing. It never fails the script; the result is only in
        // the log.
        if (Scene* scene = Scene::Current()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                Walk(*scene->Root(i), [&](SceneObject& o) {
                    if (o.Name() != a[0])
                        return;
                    ++count;
                    Log::Info("find " + a[0] + ": " + o.Path() +
                              (o.ActiveInHierarchy() ? "" : " (inactive)"));
                });
            }
        }
        if (count == 0)
            Log::Info("find " + a[0] + ": no object has that name");
    } else if (c.name == "stats") {
        // Memory benchmarks mark spans of a session: the peak since the last mark, then a new span.
        const std::optional<double> peak = ProcessStats::PeakResidentMiB();
        const std::optional<double> session = ProcessStats::SessionPeakMiB();
        char text[200];
        // A figure the platform cannot supply prints as 0.0. The line has to be built before
        // ResetPeak below, which starts the next span.
        std::snprintf(text, sizeof text,
                      "stats %s: peak %.1f MiB, session peak %.1f MiB, now %.1f MiB, wall %.1f ms",
                      a[0].c_str(), peak.value_or(0.0), session.value_or(0.0),
                      ProcessStats::ResidentMiB().value_or(0.0), ProcessStats::WallMilliseconds());
        Log::Info(text);
        ProcessStats::ResetPeak();
    } else if (c.name == "drag" || c.name == "drag-at") {
        if (!events)
            return Fail(c, c.name + ": there is no event system to drag through");
        Vec2 from, delta;
        const bool atPoint = c.name == "drag-at";
        const std::size_t d = atPoint ? 2 : 1;  // where the offset starts
        if (atPoint) {
            if (!ParseFloat(a[0], from.x) || !ParseFloat(a[1], from.y))
                return Fail(c, "drag-at: bad position '" + a[0] + " " + a[1] + "'");
        } else {
            SceneObject* target = RequireActive(c, a[0]);
            if (!target)
                return false;
            from = Centre(*target);
        }
        if (!ParseFloat(a[d], delta.x) || !ParseFloat(a[d + 1], delta.y))
            return Fail(c, c.name + ": bad offset");
        float seconds = 0.2f;
        // The time is present only if there is an operand after the offset. `drag-at 10 20 0 -300
        // 0.5` has 5 operands and d = 2, so a[4] is the time; `drag Knob 100 0` has 3 with d = 1
        // and keeps 0.2 s.
        if (a.size() == d + 3 && (!ParseFloat(a[d + 2], seconds) || seconds < 0 || seconds > 600))
            return Fail(c, c.name + ": bad seconds '" + a[d + 2] + "'");
        StartDrag(from, delta, seconds);
    } else if (c.name == "key") {
        if (a[0] != "back")
            return Fail(c, "key: only 'back' is known, not '" + a[0] + "'");
        BackKey::Set(true);
        // The key stays down for the coming frame, and the next BeforeFrame releases it.
        m_ReleaseBack = true;
    } else if (c.name == "key-down" || c.name == "key-up") {
        if (a[0] != "reveal")
            return Fail(c, c.name + ": only 'reveal' (the H key) is held, not '" + a[0] + "'");
        // Unlike `key back`, nothing here releases the key again; it stays held until a key-up
        // command.
        RevealKey::Set(c.name == "key-down");
    } else if (c.name == "pause" || c.name == "resume") {
        Platform::SetPaused(c.name == "pause");
    } else if (c.name == "message") {
        if (!m_Hooks.message)
            return Fail(c, "message: messages cannot be delivered here");
        std::string error;
        // tails has as many entries as args, so tails[2] exists only when there is a third
        // operand. Without one the method gets an empty argument.
        const std::string arg = a.size() >= 3 ? c.tails[2] : std::string();
        if (!m_Hooks.message(a[0], a[1], arg, error))
            return Fail(c, "message " + a[0] + " " + a[1] + ": " + error);
    } else if (c.name == "test-call") {
        if (!m_Hooks.testCall)
            return Fail(c, "test-call: methods cannot be called here");
        std::string error;
        const std::string arg = a.size() >= 3 ? c.tails[2] : std::string();
        if (!m_Hooks.testCall(a[0], a[1], arg, error))
            return Fail(c, "test-call " + a[0] + " " + a[1] + ": " + error);
    } else if (c.name == "kill-at-save") {
        if (!m_Hooks.killAtNextSave)
            return Fail(c, "kill-at-save: this game has no save store");
        // This only arms the ending, and the script goes on. It has to reach expect-quit before
        // the game next saves, or GameEnded reports the exit as unexpected.
        m_Hooks.killAtNextSave();
    } else if (c.name == "online" || c.name == "offline") {
        const bool online = c.name == "online";
        Platform::SetInternetReachability(online ? Reachability::ViaLocalArea : Reachability::NotReachable);
        Log::Info(std::string("reachability stand-in: ") + (online ? "online" : "offline"));
    } else if (c.name == "clock") {
        long long seconds = 0;
        const std::string& text = a[0];
        const char* end = text.data() + text.size();
        // The sign is required and skipped by hand, because from_chars does not take a '+'. It
        // does take a '-', so "+-5" parses as -5 and is caught by the test for negative seconds
        // below.
        if (text.size() < 2 || text[0] != '+')
            return Fail(c, "clock: write +SECONDS to move the clock forward, not '" + text + "'");
        auto [p, ec] = std::from_chars(text.data() + 1, end, seconds);
        if (ec != std::errc() || p != end || seconds < 0 || seconds > kMaxClockStep)
            return Fail(c, "clock: bad seconds '" + text + "'");
        LocalTime::Advance(seconds);
        Log::Info("clock stand-in moved forward " + std::to_string(seconds) + " s");
    } else if (c.name == "expect-quit") {
        int code = 0;
        if (!a.empty() && (!ParseInt(a[0], code) || code < 0 || code > 255))
            return Fail(c, "expect-quit: bad exit code '" + a[0] + "'");
        // Without an operand the expected code is 0. The frame limit starts counting with the next
        // BeforeFrame.
        m_ExpectQuit = ExpectQuit{c.line, code, kQuitFrames};
    } else if (c.name == "screenshot") {
        std::string error;
        if (!m_Hooks.screenshot)
            return Fail(c, "screenshot: no renderer is available");
        // A relative name goes into the output folder if one is set; an absolute path is used as
        // it stands.
        std::filesystem::path file(a[0]);
        if (file.is_relative() && !m_OutputDir.empty())
            file = std::filesystem::path(m_OutputDir) / file;
        if (!m_Hooks.screenshot(file.string(), error))
            return Fail(c, "screenshot: " + error);
    } else if (c.name == "template") {
        std::string error;
        if (!m_Hooks.showTemplate)
            return Fail(c, "template: templates cannot be shown here");
        if (!m_Hooks.showTemplate(a[0], error))
            return Fail(c, "template " + a[0] + ": " + error);
        m_WaitFrames = 1;  // its components start in the next frame
    } else if (c.name == "window-size") {
        int w = 0, h = 0;
        if (!ParseInt(a[0], w) || !ParseInt(a[1], h) || w < 16 || h < 16 || w > 16384 || h > 16384)
            return Fail(c, "window-size: bad size '" + a[0] + " " + a[1] + "' (16 to 16384 pixels)");
        if (!m_Hooks.resizeWindow)
            return Fail(c, "window-size: there is no window to resize here");
        std::string error;
        if (!m_Hooks.resizeWindow(w, h, error))
            return Fail(c, "window-size: " + error);
        m_WaitFrames = 1;  // the refit lands in the next frame, as after a real resize
    } else if (c.name == "window-hide" || c.name == "window-show") {
        if (!m_Hooks.hideWindow)
            return Fail(c, c.name + ": there is no window here");
        // Kept so that `wait` can refuse to run while the window is hidden.
        m_WindowHidden = c.name == "window-hide";
        m_Hooks.hideWindow(m_WindowHidden);
    } else if (c.name == "dump") {
        const std::string path = a.empty() ? std::string() : a[0];
        nlohmann::json out;
        // With no path the canvas is dumped, as an empty path resolves to it. Without a canvas the
        // output is an array of all scene roots, and without a scene either it is the word null.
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
    } else {
        // Names not handled above are checks and save file commands. The constructor has already
        // refused unknown ones.
        return RunCheck(c);
    }
    return true;
}

// Describes one object without its children. Both `dump` and expect-field build on it, so renaming
// a key here breaks scripts that check that key.
nlohmann::json ScriptRunner::DumpOne(const SceneObject& object) const {
    // References are shown from the canvas root, like the paths scripts use.
    const SceneObject* root = m_Hooks.canvasRoot ? m_Hooks.canvasRoot() : nullptr;
    const auto& r = object.Rect();
    auto vec = [](Vec2 v) { return nlohmann::json::array({v.x, v.y}); };
    nlohmann::json out;
    out["name"] = object.Name();
    out["active"] = object.ActiveSelf();
    out["activeInHierarchy"] = object.ActiveInHierarchy();
    out["anchoredPosition"] = vec(r.AnchoredPosition());
    out["size"] = vec(r.Size());
    out["RectTransform"] = {{"anchoredPosition", vec(r.AnchoredPosition())},
                            {"sizeDelta", vec(r.SizeDelta())},
                            {"size", vec(r.Size())},
                            {"anchorMin", vec(r.AnchorMin())},
                            {"anchorMax", vec(r.AnchorMax())},
                            {"pivot", vec(r.Pivot())},
                            {"localScale", vec(r.LocalScale())},
                            {"localRotation", r.LocalRotation()}};
    nlohmann::json components = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* comp = object.ComponentAt(i);
        nlohmann::json entry = m_Hooks.describe ? m_Hooks.describe(*comp) : reflect::Describe(*comp, root);
        // A describe hook may return something other than an object. Wrapping it is necessary
        // because setting a named member on an array or a string would throw.
        if (!entry.is_object())
            entry = nlohmann::json{{"fields", entry}};
        // Set after the fields, so a component field that is itself called type or enabled is
        // replaced by these values.
        entry["type"] = std::string(comp->TypeName());
        entry["enabled"] = comp->Enabled();
        if (const auto* text = dynamic_cast<const Text*>(comp)) {
            // As a player sees it: the lines it is drawn in and at which size.
            const Text::Fit fit = text->CurrentFit();
            // These are not fields of the component but the result of laying it out, and they can
            // be checked like fields, as in `expect-field Title Text.lineCount 2`.
            entry["lines"] = fit.lines;
            entry["lineCount"] = fit.lines.size();
            entry["drawnFontSize"] = fit.fontSize;
            entry["cutsWord"] = fit.cutsWord;
            entry["fits"] = fit.fits;
        }
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    return out;
}

// Adds the children by recursion, each in the same form as its parent. Unlike Walk, it does not
// leave out objects that are being destroyed. An object without children gets an empty array, so
// the key is always there.
void ScriptRunner::Dump(const SceneObject& object, nlohmann::json& out) const {
    out = DumpOne(object);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        nlohmann::json child;
        Dump(*object.Child(i), child);
        children.push_back(std::move(child));
    }
    out["children"] = std::move(children);
}

}  // namespace engine
