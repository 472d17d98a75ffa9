// The process's sound output: which backend plays (chosen once at start-up by the platform
// layer; headless until then, so tests are silent) and the per-frame tick.
// Main thread only. Switching backends ends every voice; sources then report "not playing".
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

class Audio {
public:
    // ---- choosing the backend ----
    static void UseHeadless();  // a fresh silent backend
    static bool UseSdlMixer();  // false (logged, stays headless) when no audio device opens
    static void Shutdown();     // closes the device; back to a fresh headless backend

    // ---- using it ----
    static AudioBackend& Backend();
    static HeadlessAudioBackend* Headless();  // the headless backend if it is the one in use
    static void Update(float realDelta);      // run by the scene's audio service each frame

    // ---- listener ----
    static float MasterVolume();
    static void SetMasterVolume(float volume);  // 0..1, applied to the whole mix
};

}  // namespace engine
