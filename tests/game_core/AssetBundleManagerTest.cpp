// Bundle requests and asset look-ups over real bundle files written by the test: request
// states frame by frame, the open set, messages for bundles that are not open, operations
// driven by a routine, damaged and missing files at launch, and the platform folder table.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <thread>

namespace {
using core_test::CoreFixture;
constexpr float kFrame = 1.f / 60;

// The scene is made before the manager is fetched, because it is the scene's frames that let the
// manager file finished requests. Without a call to Frame an asynchronous request stays pending
// however long the test waits.
struct BundlesTest : CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        scene = std::make_unique<engine::Scene>();
        manager = AssetBundleManager::Instance();
    }
    void TearDown() override {
        // The scene goes first, while the paths and hooks set by the base class are still in
        // place; this is the reverse of the order in SetUp.
        scene.reset();
        CoreFixture::TearDown();
    }
    void Frame() { scene->Frame(kFrame); }
    // Frames until nothing is pending (the background reads are real), at most ~5 s of polling.
    int FramesUntilLoaded() {
        int frames = 0;
        // Returns 0 when nothing is pending. When the limit is reached it returns 5000 without
        // failing the test, so the caller's next expectation is what reports a load that never
        // finished.
        while (manager->IsLoadAseetBundle() && frames < 5000) {
            Frame();
            ++frames;
            // Asked again after the frame so that the sleep is skipped once the last request has
            // been filed; otherwise every load would end with a needless wait.
            if (manager->IsLoadAseetBundle())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    void WriteAll() {
        // Every bundle file exists, but only gamedatas has something in it. The others are valid
        // empty bundles, enough for tests that ask only whether a bundle is open.
        core_test::WriteBundles(m_Streaming, {kAllAssetBundleNames.begin(), kAllAssetBundleNames.end()},
                                {{AssetBundleNames::gamedatas, {{"BagItems", "{\"Infos\":[]}"}}}});
    }
    std::unique_ptr<engine::Scene> scene;
    AssetBundleManager* manager = nullptr;
};

TEST_F(BundlesTest, PlatformFolderTable) {
    struct Row {
        engine::PlayerPlatform platform;
        const char* folder;
    };
    for (const Row& row :
         {Row{engine::PlayerPlatform::Android, "Android"}, Row{engine::PlayerPlatform::IPhone, "iOS"},
          Row{engine::PlayerPlatform::WebGL, "WebGL"}, Row{engine::PlayerPlatform::Windows, "Windows"},
          Row{engine::PlayerPlatform::OSX, "OSX"}, Row{engine::PlayerPlatform::Linux, "Linux"},
          Row{engine::PlayerPlatform::Other, ""}}) {
        EXPECT_EQ(AssetBundleManager::GetPlatformName(row.platform), row.folder);
    }
}

TEST_F(BundlesTest, InitFindsTheFolderAndTheManifest) {
    WriteAll();
    manager->Init();
    const std::string platform = AssetBundleManager::GetPlatformName();
    // The trailing slash is part of the stored path, because BundleFilePath puts the bundle name
    // straight after it.
    EXPECT_EQ(manager->m_LoadingAssetPath, (m_Streaming / "AssetBundles" / platform).string() + "/");
    ASSERT_NE(manager->m_AssetBundleManifest, nullptr);
    // One entry for each name in kAllAssetBundleNames. The manifest's own bundle, which is named
    // after the platform, is not in the list.
    EXPECT_EQ(manager->m_AssetBundleManifest->BundleNames().size(), 5u);
    EXPECT_EQ(manager->BundleFilePath(AssetBundleNames::sounds), manager->m_LoadingAssetPath + "sounds");
}

TEST_F(BundlesTest, RequestStatesFromNoneThroughPendingToOpen) {
    WriteAll();
    manager->Init();
    EXPECT_FALSE(manager->IsLoadAseetBundle());  // before any request

    // The request is kept so that the repeat call below can be compared with it by pointer: asking
    // again while pending must not start a second read.
    auto first = manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager->IsLoadAseetBundle());
    EXPECT_EQ(manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas),
              first);                                       // pending: the same request
    manager->LoadAssetBundle(AssetBundleNames::gamedatas);  // pending: the sync form waits
    EXPECT_EQ(manager->m_LoadedAssetBundles.count(AssetBundleNames::gamedatas), 0u);

    first->Wait();  // the read is done, but only the per-frame step files it
    EXPECT_TRUE(manager->IsLoadAseetBundle());
    const LoadedAssetBundle* loaded = nullptr;
    // The look-up reports failure and the out pointer is still null, so a caller must test the
    // result before using the pointer.
    EXPECT_FALSE(manager->GetLoadedAssetBundle(AssetBundleNames::gamedatas, loaded));
    EXPECT_EQ(loaded, nullptr);

    Frame();
    EXPECT_FALSE(manager->IsLoadAseetBundle());  // false again in the frame after completion
    // An assertion and not an expectation, since the next line follows the pointer.
    ASSERT_TRUE(manager->GetLoadedAssetBundle(AssetBundleNames::gamedatas, loaded));
    EXPECT_TRUE(loaded->m_AssetBundle->IsOpen());
    EXPECT_EQ(manager->m_AssetBundleRequests.count(AssetBundleNames::gamedatas), 0u);  // in one map only

    // A null result here means there is nothing to wait for, not that the load failed. Callers
    // have to tell this apart from a missing bundle by looking up the open set.
    EXPECT_EQ(manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas),
              nullptr);  // open: none, nothing started
    EXPECT_FALSE(manager->IsLoadAseetBundle());
}

TEST_F(BundlesTest, SynchronousOpenFilesTheBundleAtOnce) {
    WriteAll();
    manager->Init();
    // No frame runs between this call and the look-up, so the synchronous form has to file the
    // bundle itself and not leave it to the per-frame step.
    manager->LoadAssetBundle(AssetBundleNames::textures);
    const LoadedAssetBundle* loaded = nullptr;
    EXPECT_TRUE(manager->GetLoadedAssetBundle(AssetBundleNames::textures, loaded));
    EXPECT_FALSE(manager->IsLoadAseetBundle());
}

TEST_F(BundlesTest, EveryBundleFiledAsOpenIsSeenByTemplateReferences) {
    core_test::WriteBundles(
        m_Streaming, {kAllAssetBundleNames.begin(), kAllAssetBundleNames.end()},
        {{AssetBundleNames::gamedatas, {{"BagItems", "{}"}}}, {AssetBundleNames::textures, {{"Note", "x"}}}});
    manager->Init();
    engine::AssetResolver& resolver = engine::AssetResolver::Default();
    std::shared_ptr<engine::Asset> found;
    manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas);
    // No frame has run since the request, so the asset must be hidden even if the background read
    // has already finished.
    EXPECT_FALSE(resolver.FindAsset("gamedatas", "BagItems", engine::AssetKind::Text, found));  // pending
    FramesUntilLoaded();
    EXPECT_TRUE(resolver.FindAsset("gamedatas", "BagItems", engine::AssetKind::Text, found));

    manager->LoadAssetBundle(AssetBundleNames::textures);  // the synchronous form too
    EXPECT_TRUE(resolver.FindAsset("textures", "Note", engine::AssetKind::Text, found));
}

TEST_F(BundlesTest, LoadAssetFromOpenAndNotOpenBundles) {
    WriteAll();
    manager->Init();
    manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas);
    FramesUntilLoaded();

    auto table = manager->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, "BagItems");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "{\"Infos\":[]}");

    engine::Log::Clear();
    EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, "NoSuchTable"), nullptr);
    EXPECT_TRUE(engine::Log::Entries().empty());  // an absent name in an open bundle is silent

    // The prefabs file is on disk but was never requested. The message is therefore about the open
    // set, not about the file or the asset.
    EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::prefabs, "UIRoot"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("There is no asset with name \"UIRoot\" in loadedAssetBundle prefabs"));

    // Clears the message logged by the synchronous call, so the empty-log check below covers the
    // asynchronous call alone.
    engine::Log::Clear();
    EXPECT_EQ(manager->LoadAssetAsync<engine::TextAsset>(AssetBundleNames::prefabs, "UIRoot", nullptr),
              nullptr);
    EXPECT_TRUE(engine::Log::Entries().empty());  // the async form says nothing
}

// The operation is taken by value, so the coroutine frame holds its own share and keeps it alive
// until the wait is over.
engine::Routine Drive(std::shared_ptr<LoadAssetOperationBase> op) {
    co_await op;
}

TEST_F(BundlesTest, AsyncLoadCallsBackOnceInTheFrameItCompletes) {
    WriteAll();
    manager->Init();
    manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas);
    FramesUntilLoaded();

    std::vector<std::int64_t> calledAt;
    std::shared_ptr<engine::Asset> got;
    auto op = manager->LoadAssetAsync<engine::TextAsset>(AssetBundleNames::gamedatas, "BagItems",
                                                         [&](std::shared_ptr<engine::Asset> asset) {
                                                             calledAt.push_back(engine::Time::FrameCount());
                                                             got = asset;
                                                         });
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(calledAt.empty());  // never inside the call that made it
    // Read before the routine starts, so the limit below allows completion in the starting frame
    // or in the one after it.
    const std::int64_t started = engine::Time::FrameCount();
    engine::StartRoutine(*manager, Drive(op));
    // More frames than the load needs: a callback that fired again on a later frame would make the
    // count below larger than one.
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_LE(calledAt[0], started + 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(op->GetAsset<engine::TextAsset>(), got);
    EXPECT_FLOAT_EQ(op->GetPrograss(), 1.f);
}

TEST_F(BundlesTest, MissingOrDamagedFilesAreFiledEmptyAndNamedAsLaunchProblems) {
    core_test::WriteBundles(m_Streaming,
                            {AssetBundleNames::gamedatas, AssetBundleNames::textures,
                             AssetBundleNames::prefabs, AssetBundleNames::others},
                            {});
    // sounds is missing; textures is cut short.
    manager->Init();
    // Has to come after Init, which sets the folder that BundleFilePath builds on, and before the
    // requests, which read the shortened file.
    std::filesystem::resize_file(manager->BundleFilePath(AssetBundleNames::textures), 10);
    for (AssetBundleNames name : kAllAssetBundleNames) manager->LoadAssetBundleAsync(name);
    FramesUntilLoaded();

    const LoadedAssetBundle* sounds = nullptr;
    ASSERT_TRUE(manager->GetLoadedAssetBundle(AssetBundleNames::sounds, sounds));  // filed although it failed
    // Being filed and being open are separate facts: the look-up succeeds for a bundle whose file
    // was never there, so IsOpen must be asked as well.
    EXPECT_FALSE(sounds->m_AssetBundle->IsOpen());

    const std::vector<std::string> problems = manager->LaunchProblems();
    // Five bundles were requested and two are reported. The three written without any assets do
    // not count as problems; textures is listed ahead of sounds.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find(manager->BundleFilePath(AssetBundleNames::textures)), std::string::npos);
    EXPECT_NE(problems[1].find(manager->BundleFilePath(AssetBundleNames::sounds)), std::string::npos);

    engine::Log::Clear();
    // For a bundle filed as failed the message names its file path, unlike the message for a
    // bundle that was never requested.
    EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::sounds, "bgm1"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(manager->BundleFilePath(AssetBundleNames::sounds)));
}

TEST_F(BundlesTest, MissingManifestIsALaunchProblem) {
    // All the bundle files are written and only the manifest is left out, so the first problem can
    // be traced to the manifest alone.
    core_test::WriteBundles(m_Streaming, {kAllAssetBundleNames.begin(), kAllAssetBundleNames.end()}, {},
                            false);
    manager->Init();
    EXPECT_EQ(manager->m_AssetBundleManifest, nullptr);
    const std::vector<std::string> problems = manager->LaunchProblems();
    // The number of problems is left open, since no bundle has been requested at this point; only
    // the first entry is fixed.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("manifest bundle"), std::string::npos);
}

TEST_F(BundlesTest, ScenesNeedAnOpenBundleAndALoader) {
    WriteAll();
    manager->Init();
    // The prefabs file exists but is not open yet. The direct form logs this and the asynchronous
    // form answers with null.
    manager->LoadLevel(AssetBundleNames::prefabs, "Start", LoadMode::Single);
    EXPECT_TRUE(engine::Log::Contains("There is no AssetBundle with name \"prefabs"));
    EXPECT_EQ(manager->LoadLevelAsync(AssetBundleNames::prefabs, "Start", LoadMode::Single, nullptr),
              nullptr);

    manager->LoadAssetBundle(AssetBundleNames::prefabs);
    std::vector<std::string> loaded;
    AssetBundleManager::LevelLoader = [&](engine::AssetBundle&, const std::string& level, LoadMode mode) {
        // The plus sign records the mode next to the level name, so one string checks both:
        // "Start" loaded as Additive becomes "Start+".
        loaded.push_back(level + (mode == LoadMode::Additive ? "+" : ""));
        return true;
    };
    int done = 0;
    auto op =
        manager->LoadLevelAsync(AssetBundleNames::prefabs, "Start", LoadMode::Additive, [&done] { ++done; });
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(loaded.empty());  // runs on the first poll
    // Polling does the work: this single call runs the level loader and then the done callback, so
    // asking whether the operation has finished is not a plain read.
    EXPECT_TRUE(op->IsDown());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Start+"}));
    EXPECT_EQ(done, 1);
}

}  // namespace
