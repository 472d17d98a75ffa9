// The local-time stand-in; see LocalTime.h.
#include "engine/platform/LocalTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Keeps one process-wide clock that gives wall time and UTC in whole seconds. Once StartAt has set
// a start, Now builds the wall time from that start, the frame time added by FramePassed and the
// seconds added by Advance, then derives UTC from it. Without a start it goes the other way, from
// the system clock plus the advance to wall time, and frame time plays no part.
struct ClockState {
    std::optional<std::int64_t> startWall;  // --clock
    double run = 0.0;                       // real seconds of frames since it was set
    std::int64_t advanced = 0;              // clock +SECONDS
};

ClockState& S() {
    static ClockState state;
    return state;
}

// Does no bounds check, so the caller must make sure that from + count fits in the text.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::int64_t LocalTime::ZoneOffsetAt(std::int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

LocalTime::Reading LocalTime::Now() {
    const ClockState& s = S();
    Reading r;
    if (s.startWall) {
        // Whole seconds run; the small slack keeps 60 frames of 1/60 s from reading as 0.99 s.
        const auto run = static_cast<std::int64_t>(std::floor(s.run + 1e-6));
        r.wall = *s.startWall + run + s.advanced;
        // The offset depends on UTC, which is not known yet, so the wall time serves as a first
        // guess and the second lookup corrects it near a zone change. If +1 h becomes +2 h at
        // 01:00 UTC, wall 01:30 first gets +2 h, giving 23:30 UTC, where the offset is +1 h, so
        // UTC is 00:30.
        r.utc = r.wall - ZoneOffsetAt(r.wall - ZoneOffsetAt(r.wall));
        return r;
    }
    r.utc = static_cast<std::int64_t>(std::time(nullptr)) + s.advanced;
    r.wall = r.utc + ZoneOffsetAt(r.utc);
    return r;
}

void LocalTime::StartAt(std::int64_t wall) {
    S().startWall = wall;
    S().run = 0.0;
    S().advanced = 0;
}

void LocalTime::FramePassed(double realSeconds) {
    if (realSeconds > 0)
        S().run += realSeconds;
}

void LocalTime::Advance(std::int64_t seconds) {
    if (seconds > 0)
        S().advanced += seconds;
}

bool LocalTime::IsSet() {
    // An advance alone counts as set, even while the system clock still runs underneath.
    return S().startWall.has_value() || S().advanced != 0;
}

void LocalTime::Reset() {
    S() = ClockState{};
}

std::optional<std::int64_t> LocalTime::ParseWall(std::string_view text) {
    // 2024-03-01T08:30:00
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, se))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // date.ok() turns down days the month lacks, such as 2023-02-29.
    if (y < 1970 || !date.ok() || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    // No zone is applied: 1970-01-02T00:00:01 gives 86401.
    return days * 86400 + std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + se;
}

}  // namespace engine
