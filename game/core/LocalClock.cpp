// The device clock for the daily reset; see LocalClock.h.
#include "game/core/LocalClock.h"

#include <chrono>
#include <ctime>

#include "engine/platform/LocalTime.h"

LocalNow LocalClock::Now() {
    return Source ? Source() : SystemNow();
}

LocalNow LocalClock::SystemNow() {
    // Through the engine's local-time stand-in, so `--clock` and `clock +SECONDS` reach the game.
    const engine::LocalTime::Reading reading = engine::LocalTime::Now();
    const std::time_t wall = static_cast<std::time_t>(reading.wall);
    std::tm local{};
    // The wall reading already includes the zone offset, so it is split as if it were UTC; a local
    // conversion would apply the offset twice.
    gmtime_r(&wall, &local);
    LocalNow now;
    // Only the 1970 offset is taken off. In a zone at +1 h then and +2 h now, the result is Unix
    // time plus 3600.
    now.serverTime = reading.wall - engine::LocalTime::ZoneOffsetAt(0);
    now.day = {local.tm_year + 1900, local.tm_mon + 1, local.tm_yday + 1};
    return now;
}

LocalDay LocalClock::DayOf(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days newYear{std::chrono::year{year} / January / 1};
    // The difference counts from 0, hence the 1 added: 1 March 2024 is 60 days after New Year, so
    // day 61.
    return {year, month, static_cast<int>((date - newYear).count()) + 1};
}

LocalNow LocalClock::At(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    LocalNow now;
    // Midnight of the date plus 12 hours, with no zone offset: 2 January 1970 gives 86400 + 43200
    // = 129600.
    now.serverTime = duration_cast<seconds>(date.time_since_epoch()).count() + 12L * 3600;
    now.day = DayOf(year, month, day);
    return now;
}
