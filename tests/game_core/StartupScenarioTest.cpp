// The whole start-up through the player, headless, on the built bundles: two launches on one
// save folder on the same day, a launch with a bundle file missing, and a bundle entry damaged
// on disk after start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "engine/app/App.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/boot/GameStart.h"
#include "game/core/LaunchErrorScreen.h"
#include "game/mission/MissionManager.h"
#include "game/ui/WindowManager.h"

namespace {
using core_test::CoreFixture;

// The settings file as a map; the file is {"keys":[...],"values":[...]} after a byte-order mark.
std::map<std::string, std::string> ReadSettings(const std::filesystem::path& file) {
    std::string text = core_test::ReadText(file);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    const nlohmann::json json = nlohmann::json::parse(text);
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < json.at("keys").size(); ++i) out[json["keys"][i]] = json["values"][i];
    return out;
}

struct StartupScenario : CoreFixture {
    // Runs the player until start-up has ended (Init done or stopped by a launch error).
    struct Run {
        int exitCode = -1;
        bool initDone = false;
        std::int64_t initFrame = -1;
        std::string errorText;  // the launch error screen's text, if shown
    };
    // After Init, `afterInit` (if given) runs once a frame until it returns true.
    using AfterInit = std::function<bool(engine::App&, GameManager&)>;
    Run Launch(const std::vector<std::string>& extra = {}, AfterInit afterInit = nullptr) {
        core_test::ResetProcessState();  // a new process: the store remembers nothing
        LocalClock::Source = [this] { return m_Now; };
        Run run;
        // The bundles built from content/ unless a test points elsewhere.
        const bool ownBundles = std::getenv("KEYHOLE_STREAMING_ASSETS") != nullptr;
        if (!ownBundles)
            ::setenv("KEYHOLE_STREAMING_ASSETS",
                     (std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets").c_str(), 1);
        engine::App app;
        std::vector<std::string> args{"--headless", "--data-dir", m_Data.string(), "--frames", "120"};
        args.insert(args.end(), extra.begin(), extra.end());
        run.exitCode = app.Run(args, [&run, &afterInit](engine::App& a) {
            StartKeyhole(a);
            a.GetScene().AddSystem(engine::FramePhase::Late, [&run, &a, &afterInit] {
                GameManager* game = GameManager::Instance();
                if (!game)
                    return;
                if (game->IsInitDone() && run.initFrame < 0)
                    run.initFrame = engine::Time::FrameCount();
                run.initDone = game->IsInitDone();
                if (engine::SceneObject* message = a.GetScene().Find("LaunchError/Cover/Message"))
                    run.errorText = message->GetComponent<engine::Text>()->GetText();
                if (run.initDone && afterInit && !afterInit(a, *game))
                    return;
                if (run.initDone || !game->LaunchProblems().empty())
                    a.Quit();
            });
        });
        if (!ownBundles)
            ::unsetenv("KEYHOLE_STREAMING_ASSETS");
        return run;
    }
    LocalNow m_Now = LocalClock::At(2024, 3, 10);
};

TEST_F(StartupScenario, TwoLaunchesOnTheSameDay) {
    const Run first = Launch();
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(first.initDone) << first.errorText;
    EXPECT_EQ(first.initFrame, 1);  // headless: the bundles are filed in the first frame
    auto settings = ReadSettings(m_Data / "Setting");
    EXPECT_EQ(settings["InstallTime"], std::to_string(m_Now.serverTime));
    EXPECT_EQ(settings["SaveInstallTime"], "1");
    EXPECT_EQ(settings["Gold"], "3");
    EXPECT_EQ(settings["YesterdayTime"], "2024#3#70");
    EXPECT_EQ(settings["GoInGameCount"], "1");
    EXPECT_FALSE(GameDataManager::m_BagItemDic.empty());  // the tables came from the built gamedatas bundle

    // The player spends gold and watches videos that day.
    settings["Gold"] = "1";
    settings["AdCount"] = "4";
    GameDataManager::SetGold(1);
    GameDataManager::SetAdCount(4);

    m_Now = LocalClock::At(2024, 3, 10);
    m_Now.serverTime += 3600;  // an hour later
    const Run second = Launch();
    ASSERT_TRUE(second.initDone);
    const auto after = ReadSettings(m_Data / "Setting");
    for (const char* key : {"InstallTime", "SaveInstallTime", "Gold", "AdCount", "MissionShowAdCount",
                            "UnLockMitiAdCount", "YesterdayTime"}) {
        EXPECT_EQ(after.at(key), settings.at(key)) << key;
    }
    EXPECT_EQ(after.at("GoInGameCount"), "2");
}

TEST_F(StartupScenario, BackToStartLeavesTheChapterAndHidesTheBag) {
    int step = 0;
    bool bagShownInChapter = false;
    bool chapterOpen = false;
    const Run run = Launch({}, [&](engine::App&, GameManager& game) {
        WindowManager* windows = WindowManager::Existing();
        WindowBase* bag = windows ? windows->FindWindow(WindowName::Window_Bag) : nullptr;
        MissionManager* missions = MissionManager::Existing();
        switch (step++) {
            case 0:
                game.StartMission(0);
                return false;
            case 1:
                bagShownInChapter = bag && bag->Owner().ActiveInHierarchy();
                chapterOpen = missions && missions->m_MissionNow;
                game.BackToStart();
                return false;
            default:
                EXPECT_TRUE(bag && !bag->Owner().ActiveSelf()) << "the bag window stays open on the title";
                EXPECT_FALSE(missions && missions->m_MissionNow) << "the chapter is still open";
                return true;
        }
    });
    ASSERT_TRUE(run.initDone) << run.errorText;
    EXPECT_TRUE(bagShownInChapter);
    EXPECT_TRUE(chapterOpen);
    EXPECT_FALSE(engine::Log::Contains("不存在可关闭窗口："));
}

TEST_F(StartupScenario, AMissingBundleShowsTheFileAndTouchesNoSave) {
    core_test::WriteBundles(m_Streaming,
                            {AssetBundleNames::gamedatas, AssetBundleNames::prefabs, AssetBundleNames::sounds,
                             AssetBundleNames::others},
                            {});
    const char* before = std::getenv("KEYHOLE_STREAMING_ASSETS");
    const std::string previous = before ? before : "";
    ::setenv("KEYHOLE_STREAMING_ASSETS", m_Streaming.string().c_str(), 1);
    const Run run = Launch();
    if (before) {
        ::setenv("KEYHOLE_STREAMING_ASSETS", previous.c_str(), 1);
    } else {
        ::unsetenv("KEYHOLE_STREAMING_ASSETS");
    }

    EXPECT_EQ(run.exitCode, 0);  // no crash; the player stays on the notice
    EXPECT_FALSE(run.initDone);
    const std::string missing =
        (m_Streaming / "AssetBundles" / AssetBundleManager::GetPlatformName() / "textures").string();
    EXPECT_NE(run.errorText.find(LaunchErrorScreen::kHeading), std::string::npos);
    EXPECT_NE(run.errorText.find(missing), std::string::npos) << run.errorText;
    EXPECT_TRUE(engine::Log::Contains(missing));
    EXPECT_FALSE(std::filesystem::exists(m_Data / "Setting"));
}

TEST_F(StartupScenario, AnEntryDamagedAfterStartUpShowsTheNoticeAndTouchesNoSave) {
    // A copy of the built bundles, so the damage stays in this test's folder.
    std::filesystem::copy(
        std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets", m_Streaming,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path sounds =
        m_Streaming / "AssetBundles" / AssetBundleManager::GetPlatformName() / "sounds";
    const std::string clip = "bgm4";  // music of a later chapter: not read at start-up
    std::string savedBefore;
    bool loadedAfterDamage = true;
    int stage = 0;
    ::setenv("KEYHOLE_STREAMING_ASSETS", m_Streaming.string().c_str(), 1);
    const Run run = Launch({}, [&](engine::App&, GameManager&) {
        if (stage == 0) {
            ++stage;
            return false;  // let the first-install writes land first
        }
        if (stage++ > 1)
            return true;  // one frame after the damage: the notice is up
        AssetBundleManager* bundles = AssetBundleManager::Existing();
        const LoadedAssetBundle* loaded = nullptr;
        if (!bundles->GetLoadedAssetBundle(AssetBundleNames::sounds, loaded) || !loaded->m_AssetBundle) {
            ADD_FAILURE() << "sounds bundle not open";
            return true;
        }
        const engine::AssetBundle& bundle = *loaded->m_AssetBundle;
        EXPECT_EQ(bundle.Cached(clip, engine::AssetKind::AudioClip), nullptr);
        const engine::BundleEntry* entry = bundle.Find(clip);
        if (!entry) {
            ADD_FAILURE() << clip << " not in the sounds bundle";
            return true;
        }
        savedBefore = core_test::ReadText(m_Data / "Setting");
        // One byte in the middle of the clip, written in place under the open bundle.
        std::string file = core_test::ReadText(sounds);
        std::uint64_t indexSize = 0;
        for (int i = 7; i >= 0; --i) indexSize = (indexSize << 8) | static_cast<std::uint8_t>(file[16 + i]);
        file[engine::BundleFormat::kHeaderSize + indexSize + entry->offset + entry->size / 2] ^= 0x40;
        std::ofstream(sounds, std::ios::binary | std::ios::in | std::ios::out)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
        loadedAfterDamage = bundles->LoadAsset<engine::AudioClip>(AssetBundleNames::sounds, clip) != nullptr;
        return false;
    });
    ::unsetenv("KEYHOLE_STREAMING_ASSETS");

    EXPECT_EQ(run.exitCode, 0);  // no crash
    ASSERT_TRUE(run.initDone);
    EXPECT_FALSE(loadedAfterDamage);
    const std::string problem =
        "asset bundle " + sounds.string() + ": entry '" + clip + "' is damaged (checksum mismatch)";
    EXPECT_NE(run.errorText.find(LaunchErrorScreen::kHeading), std::string::npos) << run.errorText;
    EXPECT_NE(run.errorText.find(problem), std::string::npos) << run.errorText;
    EXPECT_TRUE(engine::Log::Contains(problem));
    EXPECT_FALSE(savedBefore.empty());
    EXPECT_EQ(core_test::ReadText(m_Data / "Setting"), savedBefore);  // the settings file as it was
}

}  // namespace
