// Method arguments as text and JSON; see MethodArg.h.
#include "engine/reflect/MethodArg.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine::reflect {

// Turns a call argument into message text or JSON and back. The case numbers are positions in the
// MethodArg variant, so reordering its types means changing both switches, or std::get throws.
std::string DescribeArg(const MethodArg& arg) {
    switch (arg.index()) {
        case 1:
            return "int " + std::to_string(std::get<int>(arg));
        case 2:
            // Dumping through JSON gives strings their quotes and escapes, so an empty text stays
            // visible as "".
            return "float " + nlohmann::json(std::get<float>(arg)).dump();
        case 3:
            return std::get<bool>(arg) ? "bool true" : "bool false";
        case 4:
            return "string " + nlohmann::json(std::get<std::string>(arg)).dump();
        default:
            return "no argument";
    }
}

nlohmann::json ArgToJson(const MethodArg& arg) {
    switch (arg.index()) {
        case 1:
            return std::get<int>(arg);
        case 2:
            return std::get<float>(arg);
        case 3:
            return std::get<bool>(arg);
        case 4:
            return std::get<std::string>(arg);
        default:
            return nullptr;
    }
}

bool ArgFromJson(const nlohmann::json& j, MethodArg& out) {
    if (j.is_null())
        out = std::monostate{};
    else if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer()) {
        // Read wide first so the range can be checked: 3000000000 is refused instead of wrapping,
        // and out stays unchanged. A JSON 3.0 is not an integer and becomes a float.
        const auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
    } else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return false;
    return true;
}

}  // namespace engine::reflect
