// Cost of one chapter-data write-through (one operation flag into a chapter of 200 values),
// including the crash-safe write: temporary file, flush to disk, rename; and of the game's real
// unit, a whole step: the settings, the chapter and its bag changed in one frame, landed with the
// journal first and the three files after.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/SerializationDictionary.h"

// Times GameDataManager::SaveOperationData on a dictionary filled beforehand, and separately the
// building of the text alone for a map with the same filler keys. The first benchmark changes
// state shared by the whole process, so it points FileUtils to a folder named after the process id
// and puts the managers back when the loop is done. The second needs only a local map.
static void BM_ChapterWriteThrough(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("keyhole-data-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileUtils::SetPersistentDataPath(dir.string());
    engine::Log::SetEcho(false);
    GameDataManager::ResetAll();
    GameDataManager::GetMissionDatas(0);
    for (int i = 0; i < state.range(0); ++i) {
        GameDataManager::m_MissionDic.Set("SetM1Piece" + std::to_string(i), "1");
    }
    int step = 0;
    for (auto _ : state) {
        // The names cycle through Step0 to Step7, so the loop passes eight different names however
        // many iterations run.
        GameDataManager::SaveOperationData("Step" + std::to_string(step++ % 8));
    }
    state.SetLabel(std::to_string(SerializationDictionary<std::string, std::string>::WriteMap(
                                      GameDataManager::m_MissionDic)
                                      .size()) +
                   " bytes per file");
    GameDataManager::ResetAll();
    // The path is cleared before the folder is removed, so later code is not left pointing to a
    // deleted folder.
    FileUtils::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ChapterWriteThrough)->Arg(200)->Unit(benchmark::kMicrosecond);

static void BM_WholeStep(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("keyhole-step-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileUtils::SetPersistentDataPath(dir.string());
    engine::Log::SetEcho(false);
    GameDataManager::ResetAll();
    GameDataManager::InitSettingData();
    GameDataManager::GetMissionDatas(0);
    for (int i = 0; i < state.range(0); ++i) {
        GameDataManager::m_MissionDic.Set("SetM1Piece" + std::to_string(i), "1");
    }
    GameDataManager::DeferWrites(true);
    int step = 0;
    bool landed = true;
    for (auto _ : state) {
        // A typical step: an item picked up (or used), its flag set, the gold changed.
        GameDataManager::SaveSetting("Gold", std::to_string(step));
        GameDataManager::SaveOperationData("Step" + std::to_string(step % 8));
        if (step % 2 == 0)
            GameDataManager::SaveGetBagData("M1Key");
        else
            GameDataManager::SaveUseBagData("M1Key");
        landed = GameDataManager::CommitStep() && landed;
        ++step;
    }
    state.SetLabel(landed ? "journal and three files per step" : "a step did not land");
    GameDataManager::DeferWrites(false);
    GameDataManager::ResetAll();
    FileUtils::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeStep)->Arg(200)->Unit(benchmark::kMicrosecond);

static void BM_ChapterTextOnly(benchmark::State& state) {
    StringMap map;
    for (int i = 0; i < state.range(0); ++i) {
        map.Set("SetM1Piece" + std::to_string(i), "1");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SerializationDictionary<std::string, std::string>::WriteMap(map));
    }
}
BENCHMARK(BM_ChapterTextOnly)->Arg(200)->Unit(benchmark::kMicrosecond);
