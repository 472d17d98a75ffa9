// Process figures; see ProcessStats.h.
#include "engine/platform/ProcessStats.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// Taken while the program's statics are set up, before main: close to the process start.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
}  // namespace

double ProcessStats::WallMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

std::optional<double> ProcessStats::PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches only at the start of the line. For "VmHWM: 28160 kB", the text after the
        // six-character label is read as 28160, the unit is ignored, and the result is 27.5.
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0.0;
            if (fields >> kib)
                return kib / 1024.0;
        }
    }
    // Reached when the file cannot be opened, has no such line, or has no number after the label;
    // Line() then prints "unknown".
    return std::nullopt;
}

std::string ProcessStats::Line() {
    // snprintf cuts the text to fit this buffer, so a longer format needs a larger one.
    char text[96];
    const std::optional<double> peak = PeakResidentMiB();
    if (peak) {
        std::snprintf(text, sizeof text, "stats: wall %.1f ms, peak resident %.1f MiB", WallMilliseconds(),
                      *peak);
    } else {
        std::snprintf(text, sizeof text, "stats: wall %.1f ms, peak resident unknown", WallMilliseconds());
    }
    return text;
}

}  // namespace engine
