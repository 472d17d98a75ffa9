// A component that plays one clip (looping or not) plus any number of one-shots over it.
// Volume and mute apply at once to everything it plays; loop applies from the next Play.
// Pitch: the requested value is kept; what plays is told by AppliedPitch(), which stays 1 on a
// backend without pitch support (a warning says so once per run).
// Disabling or destroying the source stops what it plays.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;
    std::string_view TypeName() const override { return "AudioSource"; }

    // ---- settings ----
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the current one
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);            // clamped to 0..1
    float Pitch() const { return m_Pitch; }  // as requested
    void SetPitch(float pitch);
    float AppliedPitch() const;  // as heard
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);

    // ---- playback ----
    void Play();   // the clip from its start; no clip: nothing
    void Pause();  // the clip and the one-shots
    void UnPause();
    void Stop();             // the clip and the one-shots
    bool IsPlaying() const;  // the clip is sounding: started, not ended, not paused
    bool IsPaused() const;
    double Time() const;  // seconds into the clip, 0 when it is not playing
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    std::size_t OneShotsPlaying() const;  // one-shots not yet ended

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Level(float scale) const { return m_Mute ? 0.f : m_Volume * scale; }
    void Relevel();
    void PruneOneShots();
    bool CanPlay(std::string_view what) const;

    std::shared_ptr<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.f;
    float m_Pitch = 1.f;
    bool m_Mute = false;
    VoiceId m_Voice = 0;
    std::vector<OneShot> m_OneShots;
};

}  // namespace engine
