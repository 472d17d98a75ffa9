// The list form of a save file: {"target":[...]}, elements in list order. Header-only over
// nlohmann-json; the element type must convert to JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/SaveJson.h"

template <class T>
class SerializationList {
public:
    SerializationList() = default;
    explicit SerializationList(std::vector<T> list) : target(std::move(list)) {}

    // ---- the list ----
    const std::vector<T>& ToList() const { return target; }
    std::vector<T>& ToList() { return target; }

    // ---- whole texts ----
    std::string ToJson() const { return WriteList(target); }
    static std::string WriteList(const std::vector<T>& list) {
        nlohmann::json json = nlohmann::json::object();
        json["target"] = list;
        return SaveJson::Dump(json);
    }

    // Blank text gives an empty list; damaged text gives none with *error set.
    static std::optional<std::vector<T>> ReadList(std::string_view text, std::string* error = nullptr) {
        if (SaveJson::IsBlank(text)) {
            return std::vector<T>{};
        }
        std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
        if (!json) {
            return std::nullopt;
        }
        auto it = json->find("target");
        if (it == json->end()) {
            SaveJson::SetError(error, "member \"target\" is missing");
            return std::nullopt;
        }
        if (it->is_array() && it->size() > SaveJson::kMaxItems) {
            SaveJson::SetError(error, "more than " + std::to_string(SaveJson::kMaxItems) + " items");
            return std::nullopt;
        }
        try {
            return it->template get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            SaveJson::SetError(error, std::string("bad target: ") + e.what());
            return std::nullopt;
        }
    }

    // ---- field, written ----
    std::vector<T> target;
};
