// How saved values are written as text and read back: decimal integers, floats, and the
// "year#month#dayOfYear" stamp of the daily reset. Pure functions, standard library only;
// parses never throw, a text that does not parse gives no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The day of the last daily reset, as stored under "YesterdayTime".
struct YesterdayTime {
    int year = 0;
    int month = 0;
    int dayOfYear = 0;
    friend bool operator==(const YesterdayTime&, const YesterdayTime&) = default;
};

class SaveText {
public:
    // ---- integers: optional surrounding white space, optional sign, decimal digits, in range ----
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    static std::string FromInt(std::int64_t value);

    // ---- floats: locale-independent, shortest text that reads back to the same float ----
    static std::optional<float> ParseFloat(std::string_view text);  // finite values only
    static std::string FromFloat(float value);

    // ---- booleans of the typed settings: exactly "True" / "False" ----
    static std::string FromBool(bool value) { return value ? "True" : "False"; }

    // ---- the daily-reset stamp ----
    // Fewer than three "#"-separated parts counts as "0#0#0"; a part that is not an integer is 0.
    static YesterdayTime ParseYesterdayTime(std::string_view text);
    static std::string FormatYesterdayTime(const YesterdayTime& day);  // "2024#3#70"
};
