// The game's own clips in the built "sounds" bundle: every SoundName clip is there, loads,
// has a sensible length, is loud enough without clipping, has no DC offset, and the music
// loops without a jump in level or sample value at the loop point. Music ships as Ogg Vorbis
// and must decode to exactly its recipe's bars, so no encoder padding opens a gap at the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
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

// Samples of an Ogg Vorbis file, channels interleaved, decoded from memory.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(out, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}
std::vector<double> OggSamples(const std::vector<std::uint8_t>& b, int& channels) {
    std::vector<double> out;
    Memory source{&b};
    OggVorbis_File file;
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        return out;
    channels = ov_info(&file, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames <= 0)
            break;
        for (long i = 0; i < frames; ++i)
            for (int ch = 0; ch < channels; ++ch) out.push_back(pcm[ch][i]);
    }
    ov_clear(&file);
    return out;
}

// The sample count a looping recipe promises: whole bars at its tempo.
std::size_t RecipeFrames(const std::string& name) {
    std::ifstream in(std::filesystem::path(KEYHOLE_SOURCE_DIR) / "content" / "sounds" /
                     (name + ".synth.json"));
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, true, true);
    const double seconds =
        r.at("bars").get<double>() * r.at("beatsPerBar").get<double>() * 60.0 / r.at("tempo").get<double>();
    return static_cast<std::size_t>(std::llround(seconds * r.at("sampleRate").get<double>()));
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
        const bool ogg = clip->Bytes().size() > 4 && std::memcmp(clip->Bytes().data(), "OggS", 4) == 0;
        EXPECT_EQ(ogg, c.music) << "music ships compressed, effects as PCM";
        const std::vector<double> s =
            ogg ? OggSamples(clip->Bytes(), channels) : Samples(clip->Bytes(), channels);
        ASSERT_GT(s.size(), 100u);
        if (c.music) {
            EXPECT_EQ(s.size() / static_cast<std::size_t>(channels), RecipeFrames(c.name));
            EXPECT_LT(clip->Bytes().size(), s.size() / 2) << "under a quarter of its size as 16-bit PCM";
        }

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

// The window build streams the music from its compressed bytes on SDL_mixer's music stream:
// nothing is decoded whole, the loop keeps going past the clip's end, and a second piece of
// music takes the stream over.
TEST(ShippedSoundsTest, MusicStreamsAndLoopsOnTheDummyDriver) {
    Log::SetEcho(false);
    const auto path =
        PlatformFolder::BundleFile(std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets",
                                   PlatformFolder::CurrentName(), "sounds");
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "bundles not built: " << path;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!Audio::UseSdlMixer())
        GTEST_SKIP() << "no SDL audio driver here";
    {
        auto bundle = AssetBundle::Open(path.string());
        auto first = bundle->Load<AudioClip>("bgm1");
        auto second = bundle->Load<AudioClip>("bgm2");
        ASSERT_TRUE(first && second);
        const std::size_t compressed = first->Bytes().size();
        std::string error;
        ASSERT_TRUE(Audio::Backend().Prepare(*first, error)) << error;
        EXPECT_EQ(first->Bytes().size(), compressed);  // streamed from these bytes, not decoded

        AudioBackend& mixer = Audio::Backend();
        const VoiceId music = mixer.Play({first, true, 0.8f});
        ASSERT_NE(music, 0u);
        EXPECT_TRUE(mixer.IsActive(music));
        mixer.Pause(music);
        EXPECT_TRUE(mixer.IsPaused(music));
        mixer.Resume(music);
        EXPECT_FALSE(mixer.IsPaused(music));
        mixer.Update(static_cast<float>(first->Length()) + 1.5f);  // past the end: it wraps round
        EXPECT_TRUE(mixer.IsActive(music));
        EXPECT_NEAR(mixer.Position(music), 1.5, 0.01);

        const VoiceId next = mixer.Play({second, true, 1.f});
        ASSERT_NE(next, 0u);
        EXPECT_FALSE(mixer.IsActive(music));  // one music stream: the newer piece has it
        EXPECT_TRUE(mixer.IsActive(next));
        mixer.Stop(next);
        EXPECT_FALSE(mixer.IsActive(next));
    }
    Audio::UseHeadless();
}
