// Audio listener; see AudioListener.h.
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

float AudioListener::Volume() {
    return Audio::MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    Audio::SetMasterVolume(volume);
}

}  // namespace engine
