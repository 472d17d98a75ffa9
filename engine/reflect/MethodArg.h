// The optional argument of a call by name (button bindings, hooks, messages): nothing,
// an int, a float, a bool or a string. Conversion to a method's parameter is in MethodInfo.
#pragma once

#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

namespace reflect {

std::string DescribeArg(const MethodArg& arg);              // "none", "int 3", "string \"a\"" for messages
nlohmann::json ArgToJson(const MethodArg& arg);             // null for none
bool ArgFromJson(const nlohmann::json& j, MethodArg& out);  // false for objects and arrays

}  // namespace reflect
}  // namespace engine
