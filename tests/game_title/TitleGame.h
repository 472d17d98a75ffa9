// The real game in this process, headless, on the built bundles and a scratch save folder:
// a test hands over steps that run one a frame after start-up (a step may ask for more frames
// before the next one), and links opened in the browser are recorded instead.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameStart.h"
#include "game/shop/GameAnalysis.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"
#include "tests/game_core/CoreFixture.h"

namespace title_test {

inline std::vector<std::string>& OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

class TitleGame : public core_test::CoreFixture {
protected:
    // A step returns how many frames to wait before the next one (0: the next frame).
    using Step = std::function<int()>;

    void SetUp() override {
        CoreFixture::SetUp();
        OpenedUrls().clear();
        WindowHooks::Reset();
        GameAnalysis::Sink = [this](const std::string& hook, const std::string& args) {
            m_Analytics.push_back(hook + "(" + args + ")");
        };
    }
    void TearDown() override {
        WindowHooks::Reset();
        GameAnalysis::Sink = nullptr;
        CoreFixture::TearDown();
    }

    // One launch; every step runs (unless the game stops first). Returns the exit code.
    int Launch(std::vector<Step> steps,
               std::vector<std::string> extra = {"--language", "en", "--sdk", "auto"}) {
        core_test::ResetProcessState();
        ::setenv("KEYHOLE_STREAMING_ASSETS",
                 (std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets").c_str(), 1);
        engine::App app;
        std::vector<std::string> args{"--headless", "--data-dir", m_Data.string(), "--frames", "6000"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::size_t next = 0;
        int wait = 2;  // the title window opens in the first frames
        const int code = app.Run(args, [&](engine::App& a) {
            engine::Platform::SetUrlOpener([](const std::string& url) {
                OpenedUrls().push_back(url);
                return true;
            });
            StartKeyhole(a);
            a.GetScene().AddSystem(engine::FramePhase::Late, [&] {
                GameManager* game = GameManager::Instance();
                if (!game || !game->IsInitDone())
                    return;
                if (wait-- > 0)
                    return;
                if (next >= steps.size()) {
                    a.Quit();
                    return;
                }
                wait = steps[next++]();
            });
        });
        ::unsetenv("KEYHOLE_STREAMING_ASSETS");
        EXPECT_EQ(next, steps.size()) << "the game stopped before every step ran";
        return code;
    }

    template <class T>
    static T* Window(WindowName name) {
        WindowManager* windows = WindowManager::Existing();
        return windows ? dynamic_cast<T*>(windows->FindWindow(name)) : nullptr;
    }
    static bool Active(engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

    std::vector<std::string> m_Analytics;
};

}  // namespace title_test
