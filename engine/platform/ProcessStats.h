// Whole-process figures for the --stats flag and bench/process_startup.sh: wall time since the
// program started and the peak resident memory the kernel has recorded (VmHWM).
#pragma once

#include <optional>
#include <string>

namespace engine {

class ProcessStats {
public:
    static double WallMilliseconds();                // since this program's static start-up
    static std::optional<double> PeakResidentMiB();  // none where /proc is missing
    static std::optional<double> ResidentMiB();      // now; none where /proc is missing
    // The peak since start-up or the last ResetPeak; ResetPeak starts a new span (kernel's
    // clear_refs) and keeps the highest peak seen for SessionPeakMiB.
    static void ResetPeak();
    static std::optional<double> SessionPeakMiB();
    static std::string Line();  // "stats: wall 41.2 ms, peak resident 27.5 MiB"
};

}  // namespace engine
