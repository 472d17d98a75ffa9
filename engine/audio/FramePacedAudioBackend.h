// SDL_mixer played in step with the frames (headless runs with the real device): every call
// goes through the pacer to the device thread, and each voice start is logged with its frame
// and the sample it starts at, so a recording of the device can be checked against the frames.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerFramePacer.h"

namespace engine {

class FramePacedAudioBackend : public AudioBackend {
public:
    FramePacedAudioBackend(std::unique_ptr<AudioBackend> mixer, std::unique_ptr<MixerFramePacer> pacer);
    ~FramePacedAudioBackend() override;  // silences every voice in step, then closes the device

    std::string_view Name() const override { return m_Mixer->Name(); }
    bool SupportsPitch() const override { return m_Mixer->SupportsPitch(); }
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
    void FramePassed(double seconds) override { m_Pacer->FramePassed(seconds); }

private:
    std::unique_ptr<AudioBackend> m_Mixer;
    std::unique_ptr<MixerFramePacer> m_Pacer;
};

}  // namespace engine
