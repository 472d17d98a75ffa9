// Parsing and formatting of saved values; see SaveText.h.
#include "game/data/SaveText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// Turns saved text into numbers and back. Both number parsers trim white space and drop one
// leading plus themselves, because std::from_chars accepts neither, and then require it to consume
// all the remaining text. A failed parse gives no value; the daily stamp builds on ParseInt and
// turns that into 0 part by part. No state is shared, so calls can come in any order.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Once the plus is dropped, "-1" would parse as a valid number, so the pair of signs is
        // refused here; "++1" needs no check, since from_chars refuses the second plus.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;  // "+-1"
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The end check rejects trailing characters: "12x" yields 12 but stops at the x. A number
    // outside the range of T comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> SaveText::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<std::int64_t> SaveText::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::string SaveText::FromInt(std::int64_t value) {
    return std::to_string(value);
}

std::optional<float> SaveText::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as floats, hence the finite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string SaveText::FromFloat(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

YesterdayTime SaveText::ParseYesterdayTime(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t hash = text.find('#', start);
        parts.push_back(
            text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
        if (hash == std::string_view::npos) {
            break;
        }
        start = hash + 1;
    }
    if (parts.size() < 3) {
        return {};
    }
    // Parts after the third are ignored, and a bad part leaves the others intact: "2024#x#70"
    // gives 2024, 0, 70.
    return {ParseInt(parts[0]).value_or(0), ParseInt(parts[1]).value_or(0), ParseInt(parts[2]).value_or(0)};
}

std::string SaveText::FormatYesterdayTime(const YesterdayTime& day) {
    return std::to_string(day.year) + "#" + std::to_string(day.month) + "#" + std::to_string(day.dayOfYear);
}
