// The window build's backend: SDL_mixer channels, one per voice, clips decoded into chunks
// with Mix_LoadWAV_RW (WAV, and short Ogg). Long Ogg clips (music) are not decoded whole: they
// stream from their compressed bytes through SDL_mixer's one music stream, which also loops
// them without a gap; a newer streamed voice takes that stream over. Pitch is not available
// here (SupportsPitch is false). Positions are counted per frame, so they are close, not sample-exact.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // None, with `error` set, when the audio device cannot be opened.
    static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
    ~SdlMixerAudioBackend() override;  // halts every channel and closes the device

    std::string_view Name() const override { return "sdl_mixer"; }
    bool Prepare(AudioClip& clip, std::string& error) override;

    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    void SetMasterVolume(float volume) override;
    void Update(float realDelta) override;

private:
    static constexpr int kMusicChannel = -1;  // the voice plays on the music stream
    static constexpr double kStreamFromSeconds = 2.0;

    struct Voice {
        int channel = kMusicChannel;
        std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while it plays
        bool loop = false;
        double position = 0.0;
    };
    SdlMixerAudioBackend() = default;
    const Voice* Live(VoiceId voice) const;  // the voice if its channel still plays it
    VoiceId PlayStream(const VoiceStart& start);
    bool Owns(VoiceId voice, int channel) const;
    void ApplyMusicVolume();

    std::map<VoiceId, Voice> m_Voices;
    std::vector<VoiceId> m_ChannelOwner;  // by channel number
    VoiceId m_MusicOwner = 0;
    float m_MusicVolume = 1.f;
    float m_MasterVolume = 1.f;  // SDL_mixer's master volume leaves the music stream alone
};

}  // namespace engine
