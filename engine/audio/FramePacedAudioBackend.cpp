// Paced SDL_mixer; see FramePacedAudioBackend.h.
#include "engine/audio/FramePacedAudioBackend.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

// Wraps another backend so that its SDL_mixer work runs on the device thread while that thread is
// held in step. Each forwarding method passes a lambda to MixerFramePacer::Run, which returns only
// after the lambda has run, so arguments and result locals can be captured by reference. Both
// pointers must be non-null, and the pacer must belong to the device that the mixer plays on.
FramePacedAudioBackend::FramePacedAudioBackend(std::unique_ptr<AudioBackend> mixer,
                                               std::unique_ptr<MixerFramePacer> pacer)
    : m_Mixer(std::move(mixer)), m_Pacer(std::move(pacer)) {}

FramePacedAudioBackend::~FramePacedAudioBackend() {
    // Silent from the frame the game ended: the device may mix on a little while it closes.
    MixerFramePacer::Run([] {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    });
    // Pacing ends before the mixer goes. SdlMixerAudioBackend's destructor calls SDL_mixer
    // directly and would block on the device lock while the device thread waited in the hook.
    m_Pacer->Closing();
    m_Mixer.reset();
    // The hook holds a raw pointer to the pacer, so the pacer outlives the device. Default member
    // destruction would free it first.
    m_Pacer.reset();
}

bool FramePacedAudioBackend::Prepare(AudioClip& clip, std::string& error) {
    bool ok = false;
    MixerFramePacer::Run([&] { ok = m_Mixer->Prepare(clip, error); });
    return ok;
}

VoiceId FramePacedAudioBackend::Play(const VoiceStart& start) {
    VoiceId voice = 0;
    MixerFramePacer::Run([&] { voice = m_Mixer->Play(start); });
    // With 1024-sample buffers, a voice started in frame 1 logs sample 1024, as one silent buffer
    // is already mixed.
    if (voice && start.clip) {
        Log::Info("audio: frame " + std::to_string(m_Pacer->Frame()) + ": '" + start.clip->Name() +
                  "' starts at sample " + std::to_string(m_Pacer->MixedSamples()));
    }
    return voice;
}

void FramePacedAudioBackend::Stop(VoiceId voice) {
    MixerFramePacer::Run([&] { m_Mixer->Stop(voice); });
}

void FramePacedAudioBackend::Pause(VoiceId voice) {
    MixerFramePacer::Run([&] { m_Mixer->Pause(voice); });
}

void FramePacedAudioBackend::Resume(VoiceId voice) {
    MixerFramePacer::Run([&] { m_Mixer->Resume(voice); });
}

void FramePacedAudioBackend::SetVolume(VoiceId voice, float volume) {
    MixerFramePacer::Run([&] { m_Mixer->SetVolume(voice, volume); });
}

bool FramePacedAudioBackend::IsActive(VoiceId voice) const {
    bool active = false;
    MixerFramePacer::Run([&] { active = m_Mixer->IsActive(voice); });
    return active;
}

bool FramePacedAudioBackend::IsPaused(VoiceId voice) const {
    bool paused = false;
    MixerFramePacer::Run([&] { paused = m_Mixer->IsPaused(voice); });
    return paused;
}

double FramePacedAudioBackend::Position(VoiceId voice) const {
    double position = 0.0;
    MixerFramePacer::Run([&] { position = m_Mixer->Position(voice); });
    return position;
}

void FramePacedAudioBackend::SetMasterVolume(float volume) {
    MixerFramePacer::Run([&] { m_Mixer->SetMasterVolume(volume); });
}

void FramePacedAudioBackend::Update(float realDelta) {
    MixerFramePacer::Run([&] { m_Mixer->Update(realDelta); });
}

}  // namespace engine
