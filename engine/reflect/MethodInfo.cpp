// Argument conversion for calls by name; see MethodInfo.h.
#include "engine/reflect/MethodInfo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Fits a loosely typed argument to the one parameter kind a method declares. ConvertArg switches
// on that kind, tries the argument types it accepts and parses text with ParseInt or ParseFloat.
// On success it fills converted; on refusal it leaves converted alone and writes reason, using
// ParamKindName for the expected side.
std::string_view ParamKindName(ParamKind kind) {
    switch (kind) {
        case ParamKind::None:
            return "no argument";
        case ParamKind::Int:
            return "an int";
        case ParamKind::Float:
            return "a float";
        case ParamKind::Bool:
            return "a bool";
        case ParamKind::String:
            return "a string";
    }
    return "?";
}

namespace {
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole text must be a number in range: "12" passes, while "12a", " 12", "+12" and
    // "3000000000" fail.
    return ec == std::errc() && p == end && !s.empty();
}
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The end test refuses trailing text such as "1.5x"; the finite test refuses "inf", "nan" and
    // overflow such as "1e50", all of which strtof accepts.
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}
}  // namespace

bool MethodInfo::ConvertArg(const MethodArg& arg, MethodArg& converted, std::string& reason) const {
    // Fills reason and returns false in one step. An int method SetCount given the text abc
    // yields: SetCount takes an int, not string "abc".
    const auto fail = [&] {
        reason = name + " takes " + std::string(ParamKindName(param)) + ", not " + reflect::DescribeArg(arg);
        return false;
    };
    switch (param) {
        case ParamKind::None:
            // Messages always carry a text; an empty one fits a method without a parameter.
            if (std::holds_alternative<std::monostate>(arg) ||
                (std::holds_alternative<std::string>(arg) && std::get<std::string>(arg).empty())) {
                converted = std::monostate{};
                return true;
            }
            return fail();
        case ParamKind::Int:
            if (auto* i = std::get_if<int>(&arg)) {
                converted = *i;
                return true;
            }
            if (auto* b = std::get_if<bool>(&arg)) {
                converted = *b ? 1 : 0;
                return true;
            }
            // Only whole floats convert: 3.0 gives 3, 3.5 is refused. The 2e9 limit stays below
            // the largest int, 2147483647, so the cast cannot overflow; infinity fails that limit
            // and NaN fails the equality.
            if (auto* f = std::get_if<float>(&arg); f && std::floor(*f) == *f && std::fabs(*f) < 2e9f) {
                converted = static_cast<int>(*f);
                return true;
            }
            if (auto* s = std::get_if<std::string>(&arg)) {
                int v = 0;
                if (ParseInt(*s, v)) {
                    converted = v;
                    return true;
                }
            }
            return fail();
        case ParamKind::Float:
            if (auto* f = std::get_if<float>(&arg)) {
                converted = *f;
                return true;
            }
            // Large ints may be rounded, since a float holds whole numbers exactly only up to
            // 16777216. A bool is refused here, unlike for an int parameter.
            if (auto* i = std::get_if<int>(&arg)) {
                converted = static_cast<float>(*i);
                return true;
            }
            if (auto* s = std::get_if<std::string>(&arg)) {
                float v = 0;
                if (ParseFloat(*s, v)) {
                    converted = v;
                    return true;
                }
            }
            return fail();
        case ParamKind::Bool:
            if (auto* b = std::get_if<bool>(&arg)) {
                converted = *b;
                return true;
            }
            // Only 0 and 1 count as truth values; 2 is refused, and so is any float.
            if (auto* i = std::get_if<int>(&arg); i && (*i == 0 || *i == 1)) {
                converted = *i == 1;
                return true;
            }
            if (auto* s = std::get_if<std::string>(&arg)) {
                // The comparison is case-sensitive, so "True" is refused.
                if (*s == "true" || *s == "1") {
                    converted = true;
                    return true;
                }
                if (*s == "false" || *s == "0") {
                    converted = false;
                    return true;
                }
            }
            return fail();
        case ParamKind::String:
            if (auto* s = std::get_if<std::string>(&arg)) {
                converted = *s;
                return true;
            }
            // Ints are the only other type turned into text; a float, a bool or no argument is
            // refused.
            if (auto* i = std::get_if<int>(&arg)) {
                converted = std::to_string(*i);
                return true;
            }
            return fail();
    }
    // Reached only when param holds a value outside the listed kinds.
    return fail();
}

}  // namespace engine
