// Walks the content folder and turns every file into a ContentSet entry for its bundle,
// recording unreadable files, duplicate names, bad JSON and pictures that fail to decode.
// The folder rules are written down in content/README-bundles.md.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class ContentCollector {
public:
    // The five bundles, in their fixed order, then the built-in resources.
    static constexpr std::array<std::string_view, 5> kBundles{"gamedatas", "textures", "prefabs", "sounds",
                                                              "others"};
    static constexpr std::string_view kResources = "resources";
    // Build-only tables the content checks read (the term glossary); collected, never shipped.
    static constexpr std::string_view kChecks = "checks";

    explicit ContentCollector(std::filesystem::path contentDir);
    // Rendered sounds are kept in cacheDir, keyed by recipe and by toolStamp (which must change
    // whenever the bundler binary does), so unrelated content edits do not re-render them.
    void SetSoundCache(std::filesystem::path cacheDir, std::string toolStamp);

    // Fills content; problems go to errors, skipped files to notes. Deterministic order.
    void Collect(engine::ContentSet& content, std::vector<engine::ContentError>& errors,
                 std::vector<std::string>& notes);

private:
    void CollectTables(const std::string& folder, engine::ContentSet& content);
    void CollectTextures(const std::string& folder, const std::string& bundle, engine::ContentSet& content);
    void CollectTemplates(engine::ContentSet& content);
    void CollectSounds(engine::ContentSet& content);
    void CollectOthers(engine::ContentSet& content);
    void CollectResources(engine::ContentSet& content);
    void CollectChecks(engine::ContentSet& content);

    bool AddSprite(const std::filesystem::path& file, const std::string& bundle, const std::string& name,
                   engine::ContentSet& content);
    bool AddJson(const std::filesystem::path& file, const std::string& bundle, const std::string& name,
                 engine::AssetKind kind, bool allowComments, engine::ContentSet& content);
    void AddFonts(const std::filesystem::path& listFile, engine::ContentSet& content);
    // A rendered recipe: PCM WAV for short effects, Ogg Vorbis (`format` "ogg") from
    // kCompressFromSeconds on, so music ships small and streams.
    std::vector<std::uint8_t> RenderSound(const std::string& name, const nlohmann::json& recipe,
                                          std::string& format, std::string& error);
    static constexpr double kCompressFromSeconds = 2.0;

    std::vector<std::filesystem::path> Files(const std::string& folder) const;  // sorted, recursive
    std::string Relative(const std::filesystem::path& file) const;
    bool Read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);
    void Fail(const std::filesystem::path& file, std::string field, std::string message);
    void Add(engine::ContentEntry entry, engine::ContentSet& content);

    std::filesystem::path m_Dir;
    std::filesystem::path m_CacheDir;
    std::string m_ToolStamp;
    std::vector<engine::ContentError>* m_Errors = nullptr;
    std::vector<std::string>* m_Notes = nullptr;
};
