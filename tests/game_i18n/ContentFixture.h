// Content sets for the bundler's text checks: tables and templates parsed as the bundler does,
// the fonts read from disk, and the shipped content/ folder collected like the bundler's run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"

namespace contentfixture {

namespace fs = std::filesystem;
using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

// Builds ContentSet objects for tests out of plain text, font files and the project's content
// folder. File bytes are read whole, and a file that cannot be opened gives empty text. JsonEntry
// and AddFont turn such bytes into entries, and ShippedContent walks the folders and uses both.
// Loading problems show up as gtest failures inside the helpers, not as return values, so a caller
// still gets a set back after one.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline ContentEntry JsonEntry(std::string bundle, std::string name, AssetKind kind, std::string file,
                              std::string text, bool comments = false) {
    // The parameters are moved away here, so the message below has to use entry.file and not file.
    ContentEntry entry{std::move(bundle), std::move(name), kind, std::move(file)};
    std::string where, error;
    // The comments flag decides whether the JSON text may contain comments: ShippedContent passes
    // true for templates and leaves it false for tables.
    entry.hasJson = engine::ContentJson::Parse(text, comments, entry.json, where, error);
    EXPECT_TRUE(entry.hasJson) << entry.file << ": " << where << ": " << error;
    entry.bytes.assign(text.begin(), text.end());
    return entry;
}

// ASSERT_FALSE needs a function returning void. When it fails, it leaves just this function, and
// the caller goes on without the font.
inline void AddFont(ContentSet& set, const std::string& name, const fs::path& file) {
    ContentEntry font{"others", name, AssetKind::Font, "others/fonts.json"};
    std::string bytes = ReadText(file);
    ASSERT_FALSE(bytes.empty()) << file;
    font.bytes.assign(bytes.begin(), bytes.end());
    std::vector<ContentError> errors;
    set.Add(std::move(font), errors);
}

// The tables, templates and fonts the bundler collects from content/.
inline ContentSet ShippedContent(std::vector<std::string>& shippedFonts) {
    const fs::path root = fs::path(KEYHOLE_SOURCE_DIR) / "content";
    ContentSet set;
    std::vector<ContentError> errors;
    // Looks at the top level of gamedatas only, whereas templates are searched for in subfolders
    // too.
    for (const auto& file : fs::directory_iterator(root / "gamedatas")) {
        if (file.path().extension() != ".json")
            continue;
        set.Add(JsonEntry("gamedatas", file.path().stem().string(), AssetKind::Text,
                          "gamedatas/" + file.path().filename().string(), ReadText(file.path())),
                errors);
    }
    // The folder is optional; without this check the iterator would throw when it is absent.
    if (fs::exists(root / "prefabs")) {
        for (const auto& file : fs::recursive_directory_iterator(root / "prefabs")) {
            if (file.path().extension() != ".json")
                continue;
            // The recorded path keeps the file name and drops subfolders, so prefabs/a/Pop.json is
            // reported as prefabs/Pop.json.
            set.Add(JsonEntry("prefabs", file.path().stem().string(), AssetKind::Template,
                              "prefabs/" + file.path().filename().string(), ReadText(file.path()), true),
                    errors);
        }
    }
    // Unlike JsonEntry, this parse throws on malformed or empty text, which ends the test at once.
    const nlohmann::json fonts = nlohmann::json::parse(ReadText(root / "others" / "fonts.json"));
    for (const auto& font : fonts["fonts"]) {
        // A relative font path counts from content/others; an absolute one is used as it stands.
        fs::path file = font["file"].get<std::string>();
        if (file.is_relative())
            file = root / "others" / file;
        AddFont(set, font["name"], file);
        shippedFonts.push_back(font["name"]);
    }
    EXPECT_TRUE(errors.empty());
    return set;
}

// The shipped chain, from the system font folder.
inline void AddSystemFonts(ContentSet& set) {
    // The paths are absolute, so a machine without these font packages fails in AddFont's check.
    // The calls keep the order of the chain.
    AddFont(set, "DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    AddFont(set, "DroidSansFallbackFull", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    AddFont(set, "NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
}

}  // namespace contentfixture
