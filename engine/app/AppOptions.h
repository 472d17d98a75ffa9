// Command-line flags of the player. Parsing never exits: it returns the options or an error
// text; the runner prints the usage and exits with code 2 on an error.
// Flags the engine does not act on itself (--mission) are kept for the game to query.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Reachability.h"

namespace engine {

// Which sound output a run uses: the default follows the mode (a window plays through the
// audio device, headless stays silent and deterministic); a flag may ask for either.
enum class AudioChoice { Default, Mixer, Headless };

struct AppOptions {
    bool headless = false;
    AudioChoice audio = AudioChoice::Default;
    bool help = false;
    std::optional<std::string> script;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::string> screenshot;
    std::optional<std::string> outputDir;  // where a script's relative screenshot paths land
    std::optional<std::string> dataDir;
    bool freshData = false;
    bool stats = false;  // print wall time and peak memory at exit
    std::optional<std::string> language;
    std::optional<Reachability> reachability;  // --online / --offline
    std::optional<std::int64_t> clock;         // --clock: local wall seconds (LocalTime)
    std::optional<std::string> templateName;
    std::optional<int> width;
    std::optional<int> height;
    std::map<std::string, std::string> extra;  // game flags by name without dashes, e.g. "mission"
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // empty when the flags were good
    bool ok() const { return error.empty(); }
};

// What the game tells the flag reader before parsing; the engine reads no game content.
struct AppOptionLimits {
    int missionCount = -1;  // --mission takes 0 to missionCount - 1; -1: any whole number from 0
};

// args without the program name
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args, const AppOptionLimits& limits = {});
std::string AppUsage(const AppOptionLimits& limits = {});

}  // namespace engine
