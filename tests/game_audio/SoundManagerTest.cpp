// Music and effects against the headless audio backend: the same clip is not restarted, the
// sound switch keeps and later starts the music, effects are silent and unloaded while off.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "tests/data/DataFixture.h"

namespace {

// The sound manager runs in a real scene against a headless audio backend, with a loader that
// makes up its clips. Tests change the stored sound setting, call the manager, and then read three
// records: the names the loader was asked for, the sounds the backend started, and the state of
// the music and effect sources. The loader and the backend are static, so they are set before the
// manager is made and reset after the scene is gone.
class SoundManagerTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        engine::Audio::UseHeadless();
        m_Scene = std::make_unique<engine::Scene>();
        // The loader notes each request, so a test can tell a clip loaded again from one that was
        // kept. It captures this fixture and therefore must not outlive it.
        SoundManager::ClipLoader = [this](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
            m_Loads.push_back(name);
            if (name == "pickup")
                return nullptr;                              // a clip missing from the bundle
            // 22050 samples at 22050 per second on one channel.
            std::vector<std::int16_t> samples(22050, 1000);  // one second
            return engine::AudioClip::FromPcm16(name, 22050, 1, samples);
        };
        m_Sound = m_Scene->CreateRoot("GameManager")->AddComponent<SoundManager>();
        m_Sound->Init();
    }
    void TearDown() override {
        // The scene goes first, so the manager and its sources end while the loader and backend
        // they use are still in place.
        m_Scene.reset();
        SoundManager::ClipLoader = nullptr;
        engine::Audio::UseHeadless();
        DataFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Scene->Frame(1.f / 60.f);
    }
    std::string MusicClip() const {
        // A source without a clip gives an empty name.
        auto* music = m_Sound->MusicSource();
        return music->Clip() ? music->Clip()->Name() : std::string();
    }
    const std::vector<engine::HeadlessAudioBackend::Started>& Started() const {
        return engine::Audio::Headless()->History();
    }

    std::unique_ptr<engine::Scene> m_Scene;
    SoundManager* m_Sound = nullptr;
    std::vector<std::string> m_Loads;
};

TEST_F(SoundManagerTest, InitMakesAListenerAndTwoSilentSourcesMusicLoops) {
    EXPECT_EQ(SoundManager::Existing(), m_Sound);
    ASSERT_TRUE(m_Sound->m_AudioListener);
    ASSERT_NE(m_Sound->MusicSource(), nullptr);
    ASSERT_NE(m_Sound->EffectSource(), nullptr);
    EXPECT_NE(m_Sound->MusicSource(), m_Sound->EffectSource());
    EXPECT_TRUE(m_Sound->MusicSource()->Loop());
    EXPECT_FALSE(m_Sound->EffectSource()->Loop());
    EXPECT_FALSE(m_Sound->MusicSource()->IsPlaying());
    EXPECT_TRUE(Started().empty());
}

TEST_F(SoundManagerTest, SameMusicKeepsPlayingOtherMusicSwitches) {
    m_Sound->PlayBGM(SoundName::bgm1);
    Frames(30);
    const double before = m_Sound->MusicSource()->Time();
    // 30 frames of 1/60 second are half a second, which is also short of the clip's one-second
    // loop.
    EXPECT_GT(before, 0.4);
    m_Sound->PlayBGM(SoundName::bgm1);
    // No frame runs between the two readings, so the times must be exactly equal.
    EXPECT_EQ(m_Sound->MusicSource()->Time(), before);  // not restarted
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_TRUE(Started()[0].loop);

    m_Sound->PlayBGM(SoundName::bgm4);
    EXPECT_EQ(MusicClip(), "bgm4");
    EXPECT_TRUE(m_Sound->MusicSource()->IsPlaying());
    EXPECT_EQ(Started().size(), 2u);
    EXPECT_EQ(m_Loads, (std::vector<std::string>{"bgm1", "bgm4"}));  // each clip loaded once
}

TEST_F(SoundManagerTest, MusicIsKeptWhileSoundIsOffAndStartsWhenSwitchedOn) {
    GameDataManager::SetIsOpenSound(false);
    m_Sound->PlayBGM(SoundName::bgm2);
    EXPECT_FALSE(m_Sound->MusicSource()->IsPlaying());
    // The clip is chosen and loaded even with the sound off; only the start is held back.
    EXPECT_EQ(MusicClip(), "bgm2");
    EXPECT_TRUE(Started().empty());

    // The settings switch: on stores "True" and calls PlayBGM().
    GameDataManager::SetIsOpenSound(true);
    // Without a name it starts the clip kept from the earlier call.
    m_Sound->PlayBGM();
    EXPECT_TRUE(m_Sound->MusicSource()->IsPlaying());
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0].clip, "bgm2");

    // Off again pauses; a chapter's PlayBGM with the same clip while off keeps it paused.
    GameDataManager::SetIsOpenSound(false);
    // The test stores the setting and pauses the music as two separate steps.
    m_Sound->PauseBGM();
    EXPECT_FALSE(m_Sound->MusicSource()->IsPlaying());
    m_Sound->PlayBGM(SoundName::bgm2);
    EXPECT_FALSE(m_Sound->MusicSource()->IsPlaying());
    m_Sound->PlayBGM();  // PlayBGM() checks the setting too
    EXPECT_FALSE(m_Sound->MusicSource()->IsPlaying());
}

TEST_F(SoundManagerTest, EffectsAreSilentAndNotLoadedWhileSoundIsOff) {
    GameDataManager::SetIsOpenSound(false);
    m_Sound->PlayEffect(SoundName::button);
    // The setting is checked before the clip is fetched, so a muted effect costs no load.
    EXPECT_TRUE(m_Loads.empty());
    EXPECT_FALSE(m_Sound->IsClipLoaded(SoundName::button));
    EXPECT_TRUE(Started().empty());

    GameDataManager::SetIsOpenSound(true);
    m_Sound->PlayBGM(SoundName::bgm1);
    m_Sound->PlayEffect(SoundName::button);
    m_Sound->PlayEffect(SoundName::button);
    // The second play overlaps the first instead of replacing it. No frame runs in between, so
    // both still count.
    EXPECT_EQ(m_Sound->EffectSource()->OneShotsPlaying(), 2u);
    EXPECT_TRUE(m_Sound->MusicSource()->IsPlaying());  // effects play over the music
    // Two plays of the button sound ask the loader once.
    EXPECT_EQ(m_Loads, (std::vector<std::string>{"bgm1", "button"}));
}

TEST_F(SoundManagerTest, MissingClipIsAskedForOnceAndPlaysSilently) {
    // Cleared so that the count below covers this test alone.
    engine::Log::Clear();
    m_Sound->PlayEffect(SoundName::pickup);
    m_Sound->PlayEffect(SoundName::pickup);
    // The failed load is remembered, so the second play neither asks again nor logs a second
    // message.
    EXPECT_EQ(m_Loads, (std::vector<std::string>{"pickup"}));
    EXPECT_TRUE(m_Sound->IsClipLoaded(SoundName::pickup));  // stored as none
    EXPECT_EQ(m_Sound->EffectSource()->OneShotsPlaying(), 0u);
    EXPECT_EQ(engine::Log::Count("sound clip \"pickup\" is missing"), 1u);
}

TEST_F(SoundManagerTest, PitchFollowsTheGameTimeScale) {
    m_Sound->SetPitch(0.5f);
    EXPECT_EQ(m_Sound->MusicSource()->Pitch(), 0.5f);
    EXPECT_EQ(m_Sound->EffectSource()->Pitch(), 0.5f);
    // The source keeps the pitch it was given apart from the one the backend applies, so the value
    // reads back as 0.5 while playback stays at 1.
    EXPECT_EQ(m_Sound->MusicSource()->AppliedPitch(), 1.f);  // what is heard: no backend here bends pitch
}

}  // namespace
