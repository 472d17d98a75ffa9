// Builds a bundle file from entries (used by the bundler and by tests).
// Entries are written sorted by name so the same input gives the same bytes.
// Names must be unique; a repeated name replaces nothing and is reported by Add.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"

namespace engine {

class BundleWriter {
public:
    // ---- filling ----
    bool Add(AssetKind kind, std::string name, std::vector<std::uint8_t> bytes,
             const nlohmann::json& meta = nlohmann::json::object());  // false when the name is empty or taken
    std::size_t Count() const { return m_Entries.size(); }

    // ---- output ----
    std::vector<std::uint8_t> Serialize() const;
    // Writes only when the file's bytes differ, through a temporary file and a rename,
    // so an interrupted build never leaves half a bundle and unchanged bundles keep their time stamp.
    static bool WriteIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                               bool& changed, std::string& error);

private:
    struct Pending {
        AssetKind kind;
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string meta;  // compact JSON text, empty for an empty object
    };
    std::vector<Pending> m_Entries;
};

}  // namespace engine
