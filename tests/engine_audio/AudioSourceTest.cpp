// Audio sources on the headless backend, driven by whole scene frames of 1/60 s:
// playing/paused/clip state, clip ends and loops in frames, one-shots, volume and mute.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// These tests drive one AudioSource on the headless backend and compare its state with
// hand-counted frames. Playback time moves only when Frames runs the scene, so calls made between
// two Frames calls happen at the same instant. Checks go through the source for what a caller
// sees, and through the backend for the voices still active and the history of everything started.
// The log, the backend and the master volume are shared by the process, so the fixture resets them
// before each test.
constexpr float kFrame = 1.f / 60.f;

// Makes 8000 samples for each second at 8000 Hz mono, so 0.5 gives 4000 samples and the clip's
// length equals the argument.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000), 1000);
    return AudioClip::FromPcm16(name, 8000, 1, samples);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // Gives each test an empty history. The exact history sizes checked below depend on it.
        Audio::UseHeadless();
        Audio::SetMasterVolume(1.f);
        object = scene.CreateRoot("Sound");
        object->AddComponent<AudioListener>();
        source = object->AddComponent<AudioSource>();
    }
    // The volume is not part of the scene and would otherwise carry over into later tests.
    void TearDown() override { Audio::SetMasterVolume(1.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Looks the backend up on each call, since a test may switch it. Valid only while the headless
    // one is in use.
    HeadlessAudioBackend& Backend() { return *Audio::Headless(); }

    Scene scene;
    // Both pointers refer to things that belong to the scene and are not freed here.
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, ReportsPlayingPausedAndTheClipInUse) {
    auto bgm = MakeClip("bgm1", 2.0);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip yet: nothing starts
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().History().empty());

    source->SetClip(bgm);
    source->SetLoop(true);
    source->Play();
    Frames(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), bgm);
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);

    source->Pause();
    // A full second passes while paused, so any drift would show clearly against the 0.5 s reached
    // before.
    Frames(60);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);  // a paused clip holds its place

    source->UnPause();
    Frames(6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.6, 1e-4);

    source->Play();  // Play restarts from the beginning
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->Clip(), bgm);  // the clip stays set, so Play starts it again
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play was called again both while playing and after Stop, and a single voice shows that no
    // earlier one was left behind.
    EXPECT_EQ(Backend().ActiveCount(), 1u);
}

TEST_F(AudioSourceTest, ClipEndsInFramesUnlessLooping) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
        double time;
    };
    // A 0.5 s clip is 30 frames long.
    const Case cases[] = {{false, 29, true, 29.0 / 60},
                          {false, 31, false, 0.0},
                          {true, 31, true, 1.0 / 60},
                          {true, 600, true, 0.0}};
    // Frames 29 and 31 lie on either side of the end. Without looping, frame 31 finds the source
    // stopped and its time back at 0. With looping it is 1/60 s into the second round, and 600
    // frames are exactly 20 rounds, so the time is 0 again.
    for (const Case& c : cases) {
        SCOPED_TRACE("loop " + std::to_string(c.loop) + ", frames " + std::to_string(c.frames));
        source->SetClip(MakeClip(c.loop ? "loop" : "once", 0.5));
        source->SetLoop(c.loop);
        source->Play();
        Frames(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_NEAR(source->Time(), c.time, 1e-3);
        // Without this the looping cases would leave a voice running and the final count would not
        // be zero.
        source->Stop();
    }
    EXPECT_EQ(Backend().ActiveCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndAreRecorded) {
    auto bgm = MakeClip("bgm2", 5.0);
    auto click = MakeClip("button", 0.1);  // 6 frames
    source->SetClip(bgm);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click, 0.5f);
    Frames(2);
    source->PlayOneShot(click);
    EXPECT_EQ(source->OneShotsPlaying(), 2u);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), bgm);  // one-shots never replace the clip

    Frames(5);  // the first has run 7 frames, the second 5
    EXPECT_EQ(source->OneShotsPlaying(), 1u);
    Frames(2);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_TRUE(source->IsPlaying());

    // The history keeps voices that have already ended: one entry for the clip and one for each
    // one-shot, in starting order.
    const auto& history = Backend().History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].clip, "bgm2");
    EXPECT_TRUE(history[0].loop);
    EXPECT_FALSE(history[0].oneShot);
    EXPECT_EQ(history[1].clip, "button");
    EXPECT_TRUE(history[1].oneShot);
    EXPECT_FLOAT_EQ(history[1].volume, 0.5f);
    // The source is set to loop, but its one-shots must not take that over, or they would never
    // end.
    EXPECT_FALSE(history[2].loop);

    source->PlayOneShot(click);
    source->Stop();  // stops the one-shots as well
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_EQ(Backend().ActiveCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerApplyToWhatIsAlreadyPlaying) {
    source->SetClip(MakeClip("bgm3", 10.0));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(MakeClip("pickup", 10.0), 0.5f);
    const auto& history = Backend().History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FLOAT_EQ(history[0].volume, 0.5f);
    // A one-shot's own scale is multiplied by the source volume: 0.5 times 0.5.
    EXPECT_FLOAT_EQ(history[1].volume, 0.25f);

    // Lists the volume heard from each active voice, the clip first and then the one-shot.
    auto levels = [&] {
        std::vector<float> out;
        for (VoiceId id : Backend().ActiveVoices()) out.push_back(Backend().EffectiveVolume(id));
        return out;
    };
    source->SetMute(true);
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());  // muted sources keep time
    EXPECT_NEAR(source->Time(), 0.05, 1e-4);
    EXPECT_EQ(levels(), (std::vector<float>{0.f, 0.f}));

    source->SetMute(false);
    source->SetVolume(2.f);  // clamped
    EXPECT_FLOAT_EQ(source->Volume(), 1.f);
    // The source volume is now 1, and the one-shot still has its own 0.5. The scale therefore has
    // to be kept per voice and not folded into the volume at the start.
    EXPECT_EQ(levels(), (std::vector<float>{1.f, 0.5f}));

    // Reaches voices that are already playing, with no frame in between.
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(levels(), (std::vector<float>{0.5f, 0.25f}));

    source->SetPitch(2.f);  // kept, but this backend plays at normal speed and says so
    EXPECT_FLOAT_EQ(source->Pitch(), 2.f);
    EXPECT_FLOAT_EQ(source->AppliedPitch(), 1.f);
    EXPECT_EQ(Log::Count("audio backend plays at normal pitch"), 1u);
    Frames(6);
    // Nine frames in all since Play make 0.15 s. Had the pitch been applied, the last six would
    // count double and give 0.25 s.
    EXPECT_NEAR(source->Time(), 0.15, 1e-4);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotStart) {
    source->SetClip(MakeClip("bgm4", 3.0));
    source->Play();
    source->PlayOneShot(MakeClip("button", 1.0));
    // Disabling ends the one-shot along with the clip, so no voice is left.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Backend().ActiveCount(), 0u);

    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Log::Contains("AudioSource on 'Sound' is disabled"));

    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    SceneObject::Destroy(object);
    // Carries out the removal now, without running a frame, and the playing voice must go with it.
    // Neither object nor source may be used after this.
    scene.FlushDestroyed();
    EXPECT_EQ(Backend().ActiveCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOneButSettingTheSameKeepsIt) {
    auto a = MakeClip("a", 3.0);
    source->SetClip(a);
    source->Play();
    Frames(10);
    // Setting the clip already in use changes nothing, so the time stays at 10 frames. A different
    // clip stops playback and does not start by itself.
    source->SetClip(a);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 10.0 / 60, 1e-4);
    source->SetClip(MakeClip("b", 3.0));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingBackendEndsVoicesCleanly) {
    source->SetClip(MakeClip("a", 3.0));
    source->Play();
    // The source still holds a voice of the previous backend. It must report that as ended, get
    // through further frames, and then start afresh on the new backend.
    Audio::UseHeadless();
    EXPECT_FALSE(source->IsPlaying());
    Frames(2);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}
