// Which sound output a run gets, as the game's start function finds it (so before any sound is
// asked for): the device with a window, the silent backend headless, either by --audio; no
// device means one warning and silent play. The run closes the device when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope (the test environment chooses SDL's drivers).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name))
            m_Old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

}  // namespace

TEST(AppAudioTest, EachRunGetsTheSoundOutputItsModeAndFlagAskFor) {
    struct Case {
        std::vector<std::string> args;
        const char* audioDriver;
        std::string backend;  // in use when the game starts
        std::size_t warnings;
    };
    const std::vector<Case> cases = {
        {{"--headless"}, "dummy", "headless", 0},
        {{"--headless", "--audio", "mixer"}, "dummy", "sdl_mixer", 0},
        {{}, "dummy", "sdl_mixer", 0},
        {{"--audio", "headless"}, "dummy", "headless", 0},
        {{}, "no-such-driver", "headless", 1},
        {{"--headless", "--audio", "mixer"}, "no-such-driver", "headless", 1},
    };
    Log::SetEcho(false);
    for (const Case& c : cases) {
        std::string flags;
        for (const std::string& a : c.args) flags += a + " ";
        SCOPED_TRACE(flags + "with SDL_AUDIODRIVER=" + c.audioDriver);
        ScopedEnv driver("SDL_AUDIODRIVER", c.audioDriver);
        ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        Log::Clear();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "2"});
        std::string atStart;
        App app;
        EXPECT_EQ(app.Run(args, [&](App&) { atStart = std::string(Audio::Backend().Name()); }), 0);
        EXPECT_EQ(atStart, c.backend);
        EXPECT_EQ(Log::Count("playing silently"), c.warnings) << Log::Texts(LogLevel::Warning);
        EXPECT_EQ(Log::Count(LogLevel::Warning), c.warnings) << Log::Texts(LogLevel::Warning);
        EXPECT_NE(Audio::Headless(), nullptr);  // the device is closed with the run
    }
}
