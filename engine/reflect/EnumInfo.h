// Names of a registered enum's values, as written in data ("ColorTint") and in dumps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    std::optional<int> ValueOf(std::string_view text) const;
    const std::string* NameOf(int value) const;  // none for unnamed values
    std::string Names() const;                   // "None, ColorTint" for messages
};

}  // namespace engine
