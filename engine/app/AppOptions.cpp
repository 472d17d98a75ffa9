// Flag parsing with strict values: a bad number or an empty name is an error, never a default.
#include "engine/app/AppOptions.h"

#include <charconv>

#include "engine/platform/LocalTime.h"

namespace engine {
namespace {

// Succeeds only when the whole text is one decimal number within min..max, both ends included. A
// leading '-' is read, but '+', spaces and trailing characters are refused. Callers must ignore
// out after a false return: a number that parses but lies out of range has already been written to
// it.
bool ParseLong(const std::string& text, long min, long max, long& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // ptr is where parsing stopped, so comparing it with end catches trailing text: "12x" parses
    // as 12 but stops at the 'x' and fails. A number too big for long comes back as an error in
    // ec, not as a wrapped value.
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Language codes look like "en", "pt", "zh-Hans", "pt_BR": letters, digits, '-' and '_'.
bool ValidLanguage(const std::string& code) {
    // Checks the shape only, at 1 to 16 characters; a well-formed code for a language nobody
    // supports, such as "xx", passes.
    if (code.empty() || code.size() > 16)
        return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

std::string AppUsage(const AppOptionLimits& limits) {
    // Chapters count from 0, so a missionCount of 10 prints "(0 to 9)". A count of 0 or less means
    // no known upper limit, and only the lower end is shown; the --mission branch of the parser
    // makes the same distinction.
    const std::string missions =
        limits.missionCount > 0 ? "(0 to " + std::to_string(limits.missionCount - 1) + ")" : "(from 0)";
    return "usage: keyhole [flags]\n"
           "  --headless              no window; every frame advances time by exactly 1/60 s\n"
           "  --audio mixer|headless  sound through the audio device (SDL_AUDIODRIVER picks it) or\n"
           "                          the silent backend; default: device with a window, else silent\n"
           "  --script FILE           run an automation script, then exit (non-zero on failure)\n"
           "  --frames N              stop after N frames\n"
           "  --screenshot FILE       save a PNG of the last frame\n"
           "  --output-dir DIR        folder for a script's relative screenshot paths (made if missing)\n"
           "  --data-dir DIR          persistent-data folder (default: $XDG_DATA_HOME/keyhole)\n"
           "  --fresh-data            empty the persistent-data folder first\n"
           "  --stats                 at exit, print wall time and peak resident memory of the process\n"
           "  --language CODE         system language stand-in, e.g. zh-Hans, en, pt\n"
           "  --online | --offline    internet reachability stand-in\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  start the local-time stand-in at that local time\n"
           "  --template NAME         show a template of the prefabs bundle under the canvas\n"
           "  --mission N             start in chapter N " +
           missions +
           "\n"
           "  --test-chapter NAME     start in a test chapter template, saved in file NAME (developers)\n"
           "  --debug-buttons         show the title window's developer buttons\n"
           "  --sdk manual|auto       channel SDK stand-in: panels wait for clicks (default) or all succeed\n"
           "  --sdk-exit unhandled    the stand-in leaves the exit to the game, which quits by itself\n"
           "  --package-name NAME     package name stand-in (default names no channel)\n"
           "  --width W --height H    window size in pixels\n"
           "  --help                  this text\n";
}

// Walks the arguments once, left to right, and stops at the first error, leaving in options
// whatever was read before it; check error before using them. A repeated flag overwrites its
// earlier value, except that --online and --offline may not be mixed. --help does not end the
// walk, so a bad flag after it is still reported.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args, const AppOptionLimits& limits) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read it
        // again as a flag. The reference flag was bound before that move and still names the flag
        // in error texts.
        auto value = [&](std::string& out) -> bool {
            // A next argument starting with "--" counts as a missing value, so "--script
            // --headless" is an error instead of a script named "--headless". A single dash gets
            // through, which lets "-5" reach the number check and get the range message.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            if (out.empty()) {
                r.error = flag + " needs a non-empty value";
                return false;
            }
            return true;
        };
        // Builds on value, so a missing number and a bad one get different messages. "--width 50"
        // reports the allowed range, 64 to 16384.
        auto number = [&](long min, long max, long& out) -> bool {
            std::string text;
            if (!value(text))
                return false;
            if (!ParseLong(text, min, max, out)) {
                r.error = "bad value for " + flag + ": '" + text + "' (a whole number from " +
                          std::to_string(min) + " to " + std::to_string(max) + ")";
                return false;
            }
            return true;
        };
        std::string text;
        long n = 0;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--audio") {
            if (!value(text))
                return r;
            if (text != "mixer" && text != "headless") {
                r.error = "bad value for --audio: '" + text + "' (mixer or headless)";
                return r;
            }
            o.audio = text == "mixer" ? AudioChoice::Mixer : AudioChoice::Headless;
        } else if (flag == "--script") {
            if (!value(text))
                return r;
            o.script = text;
        } else if (flag == "--frames") {
            if (!number(0, 100000000, n))
                return r;
            o.frames = n;
        } else if (flag == "--screenshot") {
            if (!value(text))
                return r;
            o.screenshot = text;
        } else if (flag == "--output-dir") {
            if (!value(text))
                return r;
            o.outputDir = text;
        } else if (flag == "--data-dir") {
            if (!value(text))
                return r;
            o.dataDir = text;
        } else if (flag == "--fresh-data") {
            o.freshData = true;
        } else if (flag == "--stats") {
            o.stats = true;
        } else if (flag == "--language") {
            if (!value(text))
                return r;
            if (!ValidLanguage(text)) {
                r.error = "bad value for --language: '" + text + "'";
                return r;
            }
            o.language = text;
        } else if (flag == "--online" || flag == "--offline") {
            const Reachability wanted =
                flag == "--online" ? Reachability::ViaLocalArea : Reachability::NotReachable;
            // Repeating the same flag is harmless; only the opposite one, in either order, is
            // refused.
            if (o.reachability && *o.reachability != wanted) {
                r.error = "--online and --offline exclude each other";
                return r;
            }
            o.reachability = wanted;
        } else if (flag == "--clock") {
            if (!value(text))
                return r;
            o.clock = LocalTime::ParseWall(text);
            if (!o.clock) {
                r.error = "bad value for --clock: '" + text + "' (a local time like 2024-03-01T08:30:00)";
                return r;
            }
        } else if (flag == "--template") {
            if (!value(text))
                return r;
            o.templateName = text;
        } else if (flag == "--mission") {
            // With 10 missions the highest accepted number is 9; with no known count the cap is
            // 1000000.
            if (!number(0, limits.missionCount > 0 ? limits.missionCount - 1 : 1000000, n))
                return r;
            // Stored from the parsed number, not the typed text, so "007" becomes "7".
            o.extra["mission"] = std::to_string(n);
        } else if (flag == "--debug-buttons") {
            o.extra["debug-buttons"] = "1";
        } else if (flag == "--test-chapter") {
            if (!value(text))
                return r;
            // The name also serves as a file name, so dots, slashes and spaces are refused here.
            if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                std::string::npos) {
                r.error =
                    "bad value for --test-chapter: '" + text + "' (a template name: letters, digits, _)";
                return r;
            }
            o.extra["test-chapter"] = text;
        } else if (flag == "--sdk" || flag == "--sdk-exit") {
            if (!value(text))
                return r;
            // --sdk-exit has a single accepted value; the default behaviour is chosen by leaving
            // the flag out.
            const bool ok = flag == "--sdk" ? (text == "manual" || text == "auto") : text == "unhandled";
            if (!ok) {
                r.error = "bad value for " + flag + ": '" + text + "'";
                return r;
            }
            // Dropping the two dashes gives the keys "sdk" and "sdk-exit", in the same form as the
            // other entries in extra.
            o.extra[flag.substr(2)] = text;
        } else if (flag == "--package-name") {
            if (!value(text))
                return r;
            o.extra["package-name"] = text;
        } else if (flag == "--width" || flag == "--height") {
            if (!number(64, 16384, n))
                return r;
            (flag == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else {
            // Flags are matched whole, so "--width=800" and stray words without dashes end here
            // too.
            r.error = "unknown flag '" + flag + "'";
            return r;
        }
    }
    // Tested after the loop so that the two flags may come in either order.
    if (o.freshData && !o.dataDir)
        r.error = "--fresh-data needs --data-dir (it empties that folder)";
    return r;
}

}  // namespace engine
