// Enum names; see EnumInfo.h.
#include "engine/reflect/EnumInfo.h"

namespace engine {

// Translates between enum names and values by scanning the list in order, so with duplicates the
// first entry wins; matching is exact, and NameOf returns a pointer into the list itself.
std::optional<int> EnumInfo::ValueOf(std::string_view text) const {
    for (const auto& [n, v] : values) {
        if (n == text)
            return v;
    }
    return std::nullopt;
}

const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : values) {
        if (v == value)
            return &n;
    }
    return nullptr;
}

std::string EnumInfo::Names() const {
    std::string out;
    for (const auto& [n, v] : values) {
        if (!out.empty())
            out += ", ";
        out += n;
    }
    return out;
}

}  // namespace engine
