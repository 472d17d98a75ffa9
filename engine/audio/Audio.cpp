// Backend holder; see Audio.h.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Owns the active audio backend and the master volume, which outlives any one backend. It starts
// out headless, and every switch ends in Install, which puts the new backend in place and gives it
// the stored volume. The pointer is null only in the middle of a switch; Backend and Update
// dereference it without a check.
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
    // A new backend knows nothing of the volume set earlier, so it is handed over here.
    s.backend->SetMasterVolume(s.master);
}

}  // namespace

void Audio::UseHeadless() {
    Install(std::make_unique<HeadlessAudioBackend>());
}

bool Audio::UseSdlMixer() {
    // Install would release the old device too late, since the mixer is opened before Install is
    // called. From here until either branch installs a backend there is none.
    Current().backend.reset();
    std::string error;
    std::unique_ptr<AudioBackend> mixer = SdlMixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Error("Audio: " + error + "; playing silently");
        UseHeadless();
        return false;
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

float Audio::MasterVolume() {
    return Current().master;
}

void Audio::SetMasterVolume(float volume) {
    State& s = Current();
    // NaN needs its own case because std::clamp would return it unchanged.
    s.master = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    s.backend->SetMasterVolume(s.master);
}

}  // namespace engine
