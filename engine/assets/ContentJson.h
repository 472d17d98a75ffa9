// Parses content JSON and reports failures with line and column, so a build error
// points at the spot in the file. Comments are allowed only where the caller says.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ContentJson {
public:
    // On failure: false, `where` = "line L, column C", `error` = what the parser expected.
    static bool Parse(std::string_view text, bool allowComments, nlohmann::json& out, std::string& where,
                      std::string& error);
    // Line and column (both from 1) of a byte offset in text.
    static std::string Position(std::string_view text, std::size_t byteOffset);
};

}  // namespace engine
