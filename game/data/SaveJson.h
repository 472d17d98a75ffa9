// Shared helpers of the save-file wrappers: compact JSON text and a parse that reports damage
// instead of throwing. Uses nlohmann-json; only the wrappers and the table reader include it.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    // No list or map of real play comes near this; a longer one is damage, not data.
    static constexpr std::size_t kMaxItems = 10000;

    // The parsed object, or none with *error set (not JSON, not an object, or a member given twice
    // in one object: the reader would keep only one of them, silently).
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string* error) {
        std::vector<std::set<std::string>> open;
        std::string twice;
        const nlohmann::json::parser_callback_t noteKeys = [&](int, nlohmann::json::parse_event_t event,
                                                               nlohmann::json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            if (event == Event::object_start) {
                open.emplace_back();
            } else if (event == Event::object_end && !open.empty()) {
                open.pop_back();
            } else if (event == Event::key && !open.empty() && twice.empty() &&
                       !open.back().insert(parsed.get<std::string>()).second) {
                twice = parsed.get<std::string>();
            }
            return true;
        };
        nlohmann::json json = nlohmann::json::parse(text, noteKeys, false);
        if (!twice.empty()) {
            SetError(error, "member \"" + twice + "\" is given twice");
            return std::nullopt;
        }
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
