// Backend holder; see Audio.h.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/FramePacedAudioBackend.h"
#include "engine/audio/MixerFramePacer.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Holds the one audio backend and the master volume, and forwards calls to that backend. It starts
// out headless, and Install puts every later backend in place and hands it the stored volume, so a
// swap keeps the setting. A reference from Backend() ends with the next swap.
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    float master = 1.f;
};

State& Current() {
    static State state;
    return state;
}

void Install(std::unique_ptr<AudioBackend> backend) {
    State& s = Current();
    s.backend.reset();  // the old device closes before a new one opens
    s.backend = std::move(backend);
    s.backend->SetMasterVolume(s.master);
}

}  // namespace

void Audio::UseHeadless() {
    Install(std::make_unique<HeadlessAudioBackend>());
}

bool Audio::UseSdlMixer(AudioPace pace) {
    // Install would release the old backend only after Open had run, so it goes here first. Until
    // Install runs there is no backend, and both paths below reach it.
    Current().backend.reset();
    std::string error;
    std::unique_ptr<AudioBackend> mixer = SdlMixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Warning("Audio: " + error + "; playing silently");
        UseHeadless();
        return false;
    }
    if (pace == AudioPace::Frames) {
        // Without a pacer the plain mixer is still installed and the call returns true.
        if (std::unique_ptr<MixerFramePacer> pacer = MixerFramePacer::Start())
            mixer = std::make_unique<FramePacedAudioBackend>(std::move(mixer), std::move(pacer));
        else
            Log::Warning("Audio: the device's format is unknown; it mixes at its own pace");
    }
    Install(std::move(mixer));
    return true;
}

void Audio::Shutdown() {
    UseHeadless();
}

AudioBackend& Audio::Backend() {
    return *Current().backend;
}

HeadlessAudioBackend* Audio::Headless() {
    return dynamic_cast<HeadlessAudioBackend*>(Current().backend.get());
}

void Audio::Update(float realDelta) {
    Current().backend->Update(realDelta);
}

void Audio::FramePassed(double seconds) {
    Current().backend->FramePassed(seconds);
}

float Audio::MasterVolume() {
    return Current().master;
}

void Audio::SetMasterVolume(float volume) {
    State& s = Current();
    // NaN is caught first because clamp would let it through.
    s.master = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    s.backend->SetMasterVolume(s.master);
}

}  // namespace engine
