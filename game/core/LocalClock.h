// The device clock as start-up reads it: `ServerTime` (whole seconds from 1970-01-01 00:00:00
// taken in local time to the current local time, which is the Unix time unless the zone offset
// changed since 1970) and the current local calendar day, from the engine's local-time stand-in.
// Tests replace the source.
#pragma once

#include <cstdint>
#include <functional>

struct LocalDay {
    int year = 0;
    int month = 0;      // 1 to 12
    int dayOfYear = 0;  // 1 to 366
};

struct LocalNow {
    std::int64_t serverTime = 0;
    LocalDay day;
};

class LocalClock {
public:
    static inline std::function<LocalNow()> Source;  // unset: the system clock

    static LocalNow Now();
    static LocalNow SystemNow();
    static LocalDay DayOf(int year, int month, int day);  // fills in the day of the year
    static LocalNow At(int year, int month, int day);     // a fixed moment (noon) on that date
};
