// The device's local time, read only through here so that scripts and tests can set and move
// it: the daily reset and every countdown use it. By default the system clock; `--clock` starts
// it at a given local wall time, after which it runs with the frame loop's real time (exactly
// 1/60 s a frame when headless); `clock +SECONDS` moves it forward. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class LocalTime {
public:
    struct Reading {
        std::int64_t utc = 0;   // seconds since 1970-01-01 00:00:00 UTC
        std::int64_t wall = 0;  // the local calendar time as seconds counted like UTC (no zone)
    };

    static Reading Now();
    static void StartAt(std::int64_t wall);       // a set local time from now on
    static void FramePassed(double realSeconds);  // the frame loop: a set time runs with the frames
    static void Advance(std::int64_t seconds);    // forward only; negative values are ignored
    static bool IsSet();                          // started at a set time or moved
    static void Reset();                          // back to the system clock

    // "YYYY-MM-DDTHH:MM:SS" as wall seconds; none for anything else (bad digits, 2024-02-30 ...).
    static std::optional<std::int64_t> ParseWall(std::string_view text);
    static std::int64_t ZoneOffsetAt(std::int64_t utc);  // local minus UTC, in seconds
};

}  // namespace engine
