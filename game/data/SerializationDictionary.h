// The dictionary form of a save file: {"keys":[...],"values":[...]}, pairs in the map's
// enumeration order. Header-only over nlohmann-json; key and value types must convert to JSON.
// Reading pairs up to the shorter array (and says so through *unpaired); a key that occurs twice,
// a member given twice, a missing member or a member of the wrong type makes the read fail.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/OrderedMap.h"
#include "game/data/SaveJson.h"

template <class TKey, class TValue>
class SerializationDictionary {
public:
    using Map = OrderedMap<TKey, TValue>;

    SerializationDictionary() = default;
    explicit SerializationDictionary(Map map) : target(std::move(map)) {}

    // ---- the map ----
    const Map& ToDictionary() const { return target; }
    Map& ToDictionary() { return target; }

    // ---- around the JSON writer and reader ----
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // False (target left empty) when a key occurs twice.
    bool OnAfterDeserialize(std::string* error = nullptr) {
        target.clear();
        const std::size_t n = std::min(keys.size(), values.size());
        target.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (!target.Add(keys[i], values[i])) {
                target.clear();
                SaveJson::SetError(error, "a key occurs twice");
                return false;
            }
        }
        return true;
    }

    // ---- whole texts ----
    std::string ToJson() {
        OnBeforeSerialize();
        nlohmann::json json = nlohmann::json::object();
        json["keys"] = keys;
        json["values"] = values;
        return SaveJson::Dump(json);
    }
    // The same text without copying the map first.
    static std::string WriteMap(const Map& map) {
        nlohmann::json json = nlohmann::json::object();
        nlohmann::json& jsonKeys = json["keys"] = nlohmann::json::array();
        nlohmann::json& jsonValues = json["values"] = nlohmann::json::array();
        for (const auto& [key, value] : map) {
            jsonKeys.push_back(key);
            jsonValues.push_back(value);
        }
        return SaveJson::Dump(json);
    }

    // Blank text gives an empty map; damaged text gives none with *error set. Arrays of unequal
    // length are paired up to the shorter one and *unpaired tells what was dropped.
    static std::optional<Map> ReadMap(std::string_view text, std::string* error = nullptr,
                                      std::string* unpaired = nullptr) {
        if (SaveJson::IsBlank(text)) {
            return Map{};
        }
        std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
        if (!json) {
            return std::nullopt;
        }
        // A misspelt or missing member is damage, not an empty map: reading it as empty would
        // let the next write replace the player's data.
        auto keysIt = json->find("keys");
        auto valuesIt = json->find("values");
        if (keysIt == json->end() || valuesIt == json->end()) {
            SaveJson::SetError(error, "member \"keys\" or \"values\" is missing");
            return std::nullopt;
        }
        if ((keysIt->is_array() && keysIt->size() > SaveJson::kMaxItems) ||
            (valuesIt->is_array() && valuesIt->size() > SaveJson::kMaxItems)) {
            SaveJson::SetError(error, "more than " + std::to_string(SaveJson::kMaxItems) + " keys or values");
            return std::nullopt;
        }
        SerializationDictionary wrapper;
        try {
            wrapper.keys = keysIt->template get<std::vector<TKey>>();
            wrapper.values = valuesIt->template get<std::vector<TValue>>();
        } catch (const nlohmann::json::exception& e) {
            SaveJson::SetError(error, std::string("bad keys or values: ") + e.what());
            return std::nullopt;
        }
        if (!wrapper.OnAfterDeserialize(error)) {
            return std::nullopt;
        }
        if (unpaired != nullptr && wrapper.keys.size() != wrapper.values.size()) {
            *unpaired = std::to_string(wrapper.keys.size()) + " keys but " +
                        std::to_string(wrapper.values.size()) + " values";
        }
        return std::move(wrapper.target);
    }

    // ---- fields: keys and values are written; target is not ----
    std::vector<TKey> keys;
    std::vector<TValue> values;
    Map target;
};
