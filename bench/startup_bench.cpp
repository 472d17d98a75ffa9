// Start-up of the whole game in one process, headless, on the built bundles: from the player's
// start (flags, services, scene) through the five bundle opens to the end of GameManager::Init,
// once for a first launch (empty save folder) and once for a later launch on the same folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameManager.h"
#include "game/boot/GameStart.h"
#include "game/data/GameDataManager.h"

namespace {

std::filesystem::path BenchDataDir() {
    return std::filesystem::path(KEYHOLE_BINARY_DIR) / "bench-scratch" / "startup";
}

// One launch; false when start-up did not reach the end of Init.
bool Launch(bool fresh) {
    GameDataManager::ResetAll();  // a new process remembers nothing
    engine::App app;
    std::vector<std::string> args{"--headless", "--data-dir", BenchDataDir().string(), "--frames", "600"};
    if (fresh)
        args.push_back("--fresh-data");
    bool done = false;
    app.Run(args, [&done](engine::App& a) {
        StartKeyhole(a);
        a.GetScene().AddSystem(engine::FramePhase::Late, [&done, &a] {
            GameManager* game = GameManager::Instance();
            if (game && (game->IsInitDone() || !game->LaunchProblems().empty())) {
                done = game->IsInitDone();
                a.Quit();
            }
        });
    });
    return done;
}

void BM_StartupFirstLaunch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::filesystem::create_directories(BenchDataDir());
    for (auto _ : state) {
        if (!Launch(true)) {
            state.SkipWithError("start-up did not reach the end of Init (bundles built?)");
            break;
        }
    }
}
BENCHMARK(BM_StartupFirstLaunch)->Unit(benchmark::kMillisecond);

void BM_StartupLaterLaunch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::filesystem::create_directories(BenchDataDir());
    if (!Launch(true)) {
        state.SkipWithError("start-up did not reach the end of Init (bundles built?)");
        return;
    }
    for (auto _ : state) {
        if (!Launch(false)) {
            state.SkipWithError("start-up did not reach the end of Init");
            break;
        }
    }
}
BENCHMARK(BM_StartupLaterLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
