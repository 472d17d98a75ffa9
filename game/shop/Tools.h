// Small text helpers of the store. Header and source; no state.
#pragma once

#include <string>

class Tools {
public:
    // A countdown: "MM:SS" below an hour ("00:07", "01:05"), "H:MM:SS" from an hour on
    // ("1:02:05", "1:00:05"); "00:00" below one second. Hours are not wrapped at a day.
    static std::string FormatTime(double seconds);
};
