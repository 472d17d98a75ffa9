// The game's own clips in the built "sounds" bundle: every SoundName clip is there, loads,
// has a sensible length, is loud enough without clipping, has no DC offset, and the music
// loops without a jump in level or sample value at the loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Samples of a 16-bit PCM WAV, channels interleaved.
std::vector<double> Samples(const std::vector<std::uint8_t>& b, int& channels) {
    std::vector<double> out;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size =
            b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | static_cast<std::uint32_t>(b[at + 7]) << 24;
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        if (tag == "fmt ")
            channels = b[at + 10];
        if (tag == "data") {
            for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(b.size(), at + 8 + size); i += 2) {
                out.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8) / 32768.0);
            }
            return out;
        }
        at += 8 + size + (size & 1u);
    }
    return out;
}

double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace

TEST(ShippedSoundsTest, EveryClipIsCleanAndTheMusicLoops) {
    Log::SetEcho(false);
    Audio::UseHeadless();
    const auto path =
        PlatformFolder::BundleFile(std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets",
                                   PlatformFolder::CurrentName(), "sounds");
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "bundles not built: " << path;
    auto bundle = AssetBundle::Open(path.string());
    ASSERT_TRUE(bundle->IsOpen()) << bundle->Describe();

    struct Case {
        const char* name;
        double minLength, maxLength;
        bool music;
    };
    const Case cases[] = {{"bgm1", 20, 40, true},     {"bgm2", 20, 40, true}, {"bgm3", 20, 40, true},
                          {"bgm4", 20, 40, true},     {"bgm5", 20, 40, true}, {"button", 0.02, 0.2, false},
                          {"pickup", 0.2, 2.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = bundle->Load<AudioClip>(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), c.minLength);
        EXPECT_LE(clip->Length(), c.maxLength);
        int channels = 1;
        const std::vector<double> s = Samples(clip->Bytes(), channels);
        ASSERT_GT(s.size(), 100u);

        double peak = 0.0, mean = 0.0;
        for (double v : s) {
            peak = std::max(peak, std::abs(v));
            mean += v;
        }
        mean /= static_cast<double>(s.size());
        EXPECT_GT(peak, 0.3);   // normalised, not faint
        EXPECT_LT(peak, 0.99);  // headroom: nothing at full scale
        EXPECT_LT(std::abs(mean), 0.002);
        if (!c.music)
            continue;

        // No quiet hole anywhere in the music: every second carries sound.
        const std::size_t second = static_cast<std::size_t>(clip->Frequency() * channels);
        for (std::size_t from = 0; from + second <= s.size(); from += second) {
            EXPECT_GT(Rms(s, from, from + second), 0.02) << "second " << from / second;
        }
        // The loop point: the last and first samples meet, and neither side fades towards silence.
        for (int ch = 0; ch < channels; ++ch) {
            EXPECT_LT(std::abs(s[static_cast<std::size_t>(ch)] -
                               s[s.size() - static_cast<std::size_t>(channels - ch)]),
                      0.05);
        }
        const std::size_t edge = second / 20;  // 50 ms
        std::vector<double> levels;
        for (std::size_t from = 0; from + edge <= s.size(); from += edge)
            levels.push_back(Rms(s, from, from + edge));
        std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
        const double median = levels[levels.size() / 2];
        EXPECT_GT(Rms(s, 0, edge), median / 4);
        EXPECT_GT(Rms(s, s.size() - edge, s.size()), median / 4);
    }
}
