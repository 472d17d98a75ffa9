// Everything the bundler collected from the content folder, by bundle and asset name,
// for the validators to read. JSON kinds (text tables, templates) carry their parsed document.
// Built once per bundler run; read-only while validators run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"
#include "engine/assets/ContentError.h"

namespace engine {

struct ContentEntry {
    std::string bundle;  // "gamedatas", "textures", "prefabs", "sounds", "others" or "resources"
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string file;                 // source, relative to the content folder
    std::vector<std::uint8_t> bytes;  // what ships
    nlohmann::json meta = nlohmann::json::object();
    bool hasJson = false;  // json holds the parsed document
    nlohmann::json json;
};

class ContentSet {
public:
    // ---- filling ----
    // False, with an error naming both files, when the bundle already has the name.
    bool Add(ContentEntry entry, std::vector<ContentError>& errors);
    // An entry to rework before the checks run (the bundler cutting fonts); none when absent.
    ContentEntry* Edit(std::string_view bundle, std::string_view name);

    // ---- lookup for validators ----
    const ContentEntry* Find(std::string_view bundle, std::string_view name) const;
    const ContentEntry* Find(std::string_view bundle, std::string_view name, AssetKind kind) const;
    const nlohmann::json* Json(std::string_view bundle, std::string_view name) const;  // none unless JSON
    std::vector<const ContentEntry*> Entries(std::string_view bundle) const;           // sorted by name
    std::vector<const ContentEntry*> Entries(std::string_view bundle, AssetKind kind) const;
    std::vector<std::string> Bundles() const;
    std::size_t Count() const;

private:
    std::map<std::string, std::map<std::string, ContentEntry, std::less<>>, std::less<>> m_Bundles;
};

}  // namespace engine
