// Shared helpers of the save-file wrappers: compact JSON text and a parse that reports damage
// instead of throwing. Uses nlohmann-json; only the wrappers and the table reader include it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class SaveJson {
public:
    // Compact text, no spaces or line breaks; invalid UTF-8 in a string is replaced, never thrown.
    static std::string Dump(const nlohmann::json& json) {
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // True for text that holds no object at all (a missing or empty file).
    static bool IsBlank(std::string_view text) {
        return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }
    // The parsed object, or none with *error set (not JSON, or not an object).
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string* error) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            SetError(error, "not valid JSON");
            return std::nullopt;
        }
        if (!json.is_object()) {
            SetError(error, "JSON is not an object");
            return std::nullopt;
        }
        return json;
    }
    static void SetError(std::string* error, std::string text) {
        if (error != nullptr) {
            *error = std::move(text);
        }
    }
};
