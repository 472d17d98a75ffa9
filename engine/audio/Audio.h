// The process's sound output: which backend plays (chosen once at start-up by the platform
// layer; headless until then, so tests are silent) and the per-frame tick.
// Main thread only. Switching backends ends every voice; sources then report "not playing".
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

// How a device's mixing keeps time: the wall clock, or the frames (headless runs, whose
// frames take no wall time: each frame's sound then lands where its game time says).
enum class AudioPace { RealTime, Frames };

class Audio {
public:
    // ---- choosing the backend ----
    static void UseHeadless();  // a fresh silent backend
    // False, with one warning, when no audio device opens: play then goes on silently.
    static bool UseSdlMixer(AudioPace pace = AudioPace::RealTime);
    static void Shutdown();  // closes the device; back to a fresh headless backend

    // ---- using it ----
    static AudioBackend& Backend();
    static HeadlessAudioBackend* Headless();  // the headless backend if it is the one in use
    static void Update(float realDelta);      // run by the scene's audio service each frame
    static void FramePassed(double seconds);  // run by the frame loop after each frame

    // ---- listener ----
    static float MasterVolume();
    static void SetMasterVolume(float volume);  // 0..1, applied to the whole mix
};

}  // namespace engine
