// Process figures; see ProcessStats.h.
#include "engine/platform/ProcessStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// Taken while the program's statics are set up, before main: close to the process start.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
double s_EarlierPeak = 0.0;  // the highest peak of the spans before the last reset

// Finds the line that begins with the key and reads the number after it, which the kernel gives in
// kB: "VmHWM: 28160 kB" becomes 27.5. The key must include the colon, or the number would not
// parse.
std::optional<double> StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            std::istringstream fields(line.substr(key.size()));
            double kib = 0.0;
            if (fields >> kib)
                return kib / 1024.0;
        }
    }
    return std::nullopt;
}
}  // namespace

// A steady clock, so changes to the system time do not disturb the figure.
double ProcessStats::WallMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

std::optional<double> ProcessStats::PeakResidentMiB() {
    return StatusMiB("VmHWM:");
}

std::optional<double> ProcessStats::ResidentMiB() {
    return StatusMiB("VmRSS:");
}

void ProcessStats::ResetPeak() {
    // Read before the reset below, which lowers the kernel's recorded peak to the current resident
    // size.
    if (const std::optional<double> peak = PeakResidentMiB())
        s_EarlierPeak = std::max(s_EarlierPeak, *peak);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

std::optional<double> ProcessStats::SessionPeakMiB() {
    const std::optional<double> peak = PeakResidentMiB();
    if (!peak)
        return std::nullopt;
    // With a peak of 80 before the last reset and 60 since, the session peak is 80.
    return std::max(s_EarlierPeak, *peak);
}

std::string ProcessStats::Line() {
    char text[96];
    const std::optional<double> peak = PeakResidentMiB();
    if (peak) {
        // snprintf cuts the text to the buffer, so a very long figure cannot overrun it.
        std::snprintf(text, sizeof text, "stats: wall %.1f ms, peak resident %.1f MiB", WallMilliseconds(),
                      *peak);
    } else {
        std::snprintf(text, sizeof text, "stats: wall %.1f ms, peak resident unknown", WallMilliseconds());
    }
    return text;
}

}  // namespace engine
