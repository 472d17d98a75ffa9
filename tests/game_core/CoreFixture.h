// Shared set-up for the application-core tests: a scratch save folder and streaming-assets
// folder per test, bundle files written by the tests themselves, and every process-wide seam
// put back afterwards so tests do not leak into each other.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/scene/Time.h"
#include "game/boot/GameManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/LocalClock.h"
#include "game/core/NotificationCenter.h"
#include "game/data/FileManager.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"

namespace core_test {

// CoreFixture clears the process-wide state, makes two folders named after the running test and
// hands them to the platform layer and the save code before the test body runs. A test that needs
// bundles writes them into the streaming folder itself with WriteBundles. TearDown repeats the
// reset, so the next test finds the state a first one would. The folder helper reads the current
// test's info, so it works only while a test is running.
inline std::filesystem::path ScratchDir(const std::string& leaf) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // Typed and parameterised tests have a slash in their names, which would split the folder
        // in two: "Suite/0.Name" becomes "Suite_0.Name".
        if (c == '/' || c == '<' || c == '>' || c == ' ' || c == ',')
            c = '_';
    }
    std::filesystem::path dir =
        std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-scratch" / "game_core" / name / leaf;
    // The path is the same on every run of a test, so what the last run left is removed first;
    // TearDown deletes nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Text assets by bundle; every bundle of `present` is written (empty when it has no texts).
using BundleTexts = std::map<AssetBundleNames, std::map<std::string, std::string>>;

// A bundle named in texts but not in present is not written, which is how a test leaves a file
// out.
inline void WriteBundles(const std::filesystem::path& streaming, const std::vector<AssetBundleNames>& present,
                         const BundleTexts& texts, bool withManifest = true) {
    const std::string platform(engine::PlatformFolder::CurrentName());
    const auto folder = engine::PlatformFolder::BundleFolder(streaming, platform);
    std::filesystem::create_directories(folder);
    std::vector<engine::BundleManifestEntry> listed;
    for (AssetBundleNames name : present) {
        engine::BundleWriter writer;
        if (auto found = texts.find(name); found != texts.end()) {
            for (const auto& [asset, text] : found->second)
                writer.Add(engine::AssetKind::Text, asset, Bytes(text));
        }
        bool changed = false;
        std::string error;
        const auto path = folder / std::string(AssetBundleNamesText(name));
        EXPECT_TRUE(engine::BundleWriter::WriteIfChanged(path, writer.Serialize(), changed, error)) << error;
        listed.push_back({std::string(AssetBundleNamesText(name)), "0000000000000000", 0});
    }
    // Stopping here leaves the bundle files in place with no manifest beside them.
    if (!withManifest)
        return;
    engine::BundleManifest manifest(std::string(engine::BundleManifest::kAssetName), platform, listed);
    engine::BundleWriter writer;
    writer.Add(engine::AssetKind::Manifest, std::string(engine::BundleManifest::kAssetName),
               Bytes(manifest.ToJsonText()));
    bool changed = false;
    std::string error;
    // The manifest is itself a bundle, written among the others in a file named after the
    // platform.
    EXPECT_TRUE(engine::BundleWriter::WriteIfChanged(folder / platform, writer.Serialize(), changed, error))
        << error;
}

inline std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line ends and a byte-order mark as they are on disk. A file that cannot be
    // opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Puts every process-wide piece of state the core touches back to its start.
inline void ResetProcessState() {
    GameDataManager::ResetAll();
    // These hooks may hold lambdas that capture a test's locals or its fixture, so one left set
    // could be called after those are gone.
    GameDataManager::TableReader = nullptr;
    GameDataManager::SpriteLoader = nullptr;
    GameDataManager::FloatingTextShower = nullptr;
    GameDataManager::HintAndSkipTablesLoader = nullptr;
    FileManager::FailBeforeRename = nullptr;
    GameManager::IsPurchasing = nullptr;
    GameManager::IsTitleWindowActive = nullptr;
    GameManager::OpenFirstBuyWindow = nullptr;
    AssetBundleManager::LevelLoader = nullptr;
    LocalClock::Source = nullptr;
    NotificationCenter::Instance().Clear();
    engine::AssetResolver::Default().Clear();
    engine::Time::Reset();
}

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        ResetProcessState();
        engine::Platform::Reset();
        m_Data = ScratchDir("data");
        m_Streaming = ScratchDir("streaming");
        engine::Platform::SetPersistentDataPath(m_Data);
        engine::Platform::SetStreamingAssetsPath(m_Streaming);
        // The save code takes its folder through its own call, as a string; it must be the same
        // folder the platform layer was given.
        FileUtils::SetPersistentDataPath(m_Data.string());
    }
    void TearDown() override {
        ResetProcessState();
        FileUtils::SetPersistentDataPath("");
        engine::Platform::Reset();
    }

    // The fallback text lets a test tell a key that is missing from one saved as empty.
    std::string Setting(const std::string& key) const {
        return GameDataManager::GetSetttingData(key, "<absent>");
    }
    // Reads the file on disk rather than the store in memory, so it shows only what has really
    // been written.
    std::string SettingFile() const { return ReadText(m_Data / "Setting"); }

    std::filesystem::path m_Data;
    std::filesystem::path m_Streaming;
};

}  // namespace core_test
