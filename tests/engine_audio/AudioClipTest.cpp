// Audio clips from bytes: WAV and Ogg Vorbis headers give format and length, bad bytes
// give a clear error through the bundle layer's loader; the SDL_mixer backend decodes and
// plays on the dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds tiny WAV and Ogg files byte by byte and checks what clips are made of them. The
// little-endian writers feed Wav and OggPage, and Ogg joins two pages into a file. The first test
// gives the results to AudioClip directly, the second goes through the bundle loader, and the last
// plays sound on SDL_mixer. Log and the audio backend are shared by the whole process, so the
// tests choose the backend they need, and the SDL one returns to headless at its end.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Low byte first, like Put32, so 16 is written as 10 00 in hex.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Reads exactly four characters and no terminator, so short tags need padding, as in "fmt " with
// its space.
void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV with an extra chunk before the data, as editors write them.
Bytes Wav(std::uint16_t format, int rate, int channels, std::uint32_t dataBytes, std::uint32_t claimedBytes) {
    Bytes b;
    b.reserve(64 + dataBytes);  // also keeps GCC 12's growth-path bounds warning quiet
    PutTag(b, "RIFF");
    // The overall size stays zero. These files still have to load, so the length must come from
    // the chunks.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes a sample: 22050 Hz stereo gives 88200, so 88200 data bytes
    // last 1.0 s.
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    // The chunk states 3 bytes but takes up 4. A reader that forgets the padding lands one byte
    // early and misses "data".
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    PutTag(b, "data");
    // The claimed size may be larger than what follows, which is how the truncated file is made.
    Put32(b, claimedBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

Bytes WithoutData() {
    Bytes b = Wav(1, 8000, 1, 0, 0);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format make 36, so the cut removes LIST
    // and data.
    b.resize(36);  // RIFF + fmt only
    return b;
}

// One Ogg page: header, segment table, body.
void OggPage(Bytes& b, std::uint64_t granule, const Bytes& body) {
    PutTag(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    // The 64-bit position goes out low half first. In Vorbis it counts samples, so the last page's
    // value gives the length.
    Put32(b, static_cast<std::uint32_t>(granule));
    Put32(b, static_cast<std::uint32_t>(granule >> 32));
    Put32(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(1);
    // A single length byte describes the body, so it must stay below 255 bytes, as 255 would mean
    // that the packet goes on. The bodies used here are 30 and 20 bytes.
    b.push_back(static_cast<std::uint8_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// Makes an identification page and a closing page whose position is the sample count: 132300
// samples at 44100 Hz give 3.0 s. The codec name must have at least six characters.
Bytes Ogg(const char* codec, int rate, std::uint64_t samples) {
    Bytes id;
    id.reserve(32);  // keeps GCC 12's growth-path bounds warning quiet
    id.push_back(1);
    for (int i = 0; i < 6; ++i) id.push_back(static_cast<std::uint8_t>(codec[i]));
    Put32(id, 0);
    id.push_back(2);
    Put32(id, static_cast<std::uint32_t>(rate));
    id.resize(30, 0);
    Bytes b;
    OggPage(b, 0, id);
    OggPage(b, samples, Bytes(20, 7));
    return b;
}

}  // namespace

TEST(AudioClipTest, HeadersGiveFormatAndLengthOrAClearError) {
    struct Case {
        const char* name;
        Bytes bytes;
        double length;      // when it loads
        const char* error;  // when it does not
    };
    // Mono 16-bit at 8000 Hz uses 16000 bytes a second, so 8000 bytes last 0.5 s. The truncated
    // file claims 5 s, but its 4000 bytes give 0.25 s.
    const Case cases[] = {
        {"mono wav", Wav(1, 8000, 1, 8000, 8000), 0.5, nullptr},
        {"stereo wav", Wav(1, 22050, 2, 22050 * 4, 22050 * 4), 1.0, nullptr},
        {"truncated wav plays what is there", Wav(1, 8000, 1, 4000, 80000), 0.25, nullptr},
        {"ogg vorbis", Ogg("vorbis", 44100, 44100 * 3), 3.0, nullptr},
        {"compressed wav", Wav(2, 8000, 1, 100, 100), 0, "compressed"},
        {"ogg of another codec", Ogg("opus!!", 48000, 100), 0, "not Vorbis"},
        {"not audio", Bytes{'h', 'e', 'l', 'l', 'o'}, 0, "not a WAV or Ogg Vorbis file"},
        {"empty", Bytes{}, 0, "not a WAV or Ogg Vorbis file"},
        {"riff without data", WithoutData(), 0, "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::FromBytes(c.name, c.bytes, error);
        if (c.error) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_NE(clip, nullptr) << error;
            EXPECT_NEAR(clip->Length(), c.length, 1e-9);
        }
    }
}

TEST(AudioClipTest, BundleLoaderMakesClipsAndLogsBadOnes) {
    Log::SetEcho(false);
    Log::Clear();
    Audio::UseHeadless();
    auto asset = AssetLoaders::Load(AssetKind::AudioClip, "bgm1", Wav(1, 8000, 1, 16000, 16000), {});
    // A failed load and an asset of another type both end up null here, so one check covers them.
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "bgm1");
    EXPECT_NEAR(clip->Length(), 1.0, 1e-9);
    EXPECT_FALSE(clip->Bytes().empty());  // headless keeps the bytes

    EXPECT_EQ(AssetLoaders::Load(AssetKind::AudioClip, "pickup", Bytes{'x'}, {}), nullptr);
    EXPECT_TRUE(Log::Contains("audio clip 'pickup': not a WAV or Ogg Vorbis file"));
}

TEST(AudioClipTest, SdlMixerDecodesAndPlaysOnTheDummyDriver) {
    Log::SetEcho(false);
    // The final 0 keeps a driver that is already set in the environment. This has to come before
    // the mixer opens its device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!Audio::UseSdlMixer())
        GTEST_SKIP() << "no SDL audio driver here";
    {
        // The inner scope ends the scene and its source while the SDL backend is still in place,
        // before the switch to headless below.
        Scene scene;
        AudioSource* source = scene.CreateRoot("Sound")->AddComponent<AudioSource>();
        // Two seconds of silence, set to loop, so the clip cannot run out between the checks.
        std::vector<std::int16_t> samples(22050 * 2, 0);
        auto clip = AudioClip::FromPcm16("tone", 22050, 1, samples);
        std::string error;
        ASSERT_TRUE(Audio::Backend().Prepare(*clip, error)) << error;
        EXPECT_TRUE(clip->Bytes().empty());  // decoded into a chunk
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        source->Pause();
        EXPECT_TRUE(source->IsPaused());
        EXPECT_FALSE(source->IsPlaying());
        source->UnPause();
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());

        // Built directly with a made-up format, which skips the header check in FromBytes, so the
        // bad bytes are noticed only when the backend tries to play them.
        auto broken = std::make_shared<AudioClip>("broken", Bytes{'n', 'o', 'p', 'e'}, 8000, 1, 1.0);
        source->SetClip(broken);
        source->Play();  // logged, silent, no crash
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(Log::Contains("audio clip 'broken' cannot play"));
    }
    Audio::UseHeadless();
}
