// Content JSON parsing; see ContentJson.h.
#include "engine/assets/ContentJson.h"

#include <algorithm>

namespace engine {

std::string ContentJson::Position(std::string_view text, std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < byteOffset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(byteOffset - lineStart + 1);
}

bool ContentJson::Parse(std::string_view text, bool allowComments, nlohmann::json& out, std::string& where,
                        std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, allowComments);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the offending byte from 1; point at that byte.
        where = Position(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string what = e.what();
        const std::size_t colon = what.find(": ", what.find("parse error"));
        error = colon == std::string::npos ? what : what.substr(colon + 2);
        return false;
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999"); the parser gives no offset, so point at
        // the first occurrence of the number's text.
        std::string what = e.what();
        const std::size_t open = what.find('\'');
        const std::size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
        const std::string number = close == std::string::npos ? "" : what.substr(open + 1, close - open - 1);
        const std::size_t at = number.empty() ? std::string_view::npos : text.find(number);
        where = Position(text, at == std::string_view::npos ? 0 : at);
        const std::size_t bracket = what.find("] ");
        error = bracket == std::string::npos ? what : what.substr(bracket + 2);
        return false;
    }
}

}  // namespace engine
