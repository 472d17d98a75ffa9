// The silent backend used by tests and headless runs: keeps every voice's clip, loop flag,
// volume, pause state and position, advances positions by real frame time and ends
// non-looping voices at their clip's end. Also keeps a history of what was started.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
public:
    struct Started {
        std::string clip;  // clip name
        bool loop;
        float volume;
        bool oneShot;
    };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1.f;
        bool paused = false;
        double position = 0.0;
    };

    std::string_view Name() const override { return "headless"; }
    bool Prepare(AudioClip& clip, std::string& error) override;

    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override { return m_Voices.count(voice) > 0; }
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    void SetMasterVolume(float volume) override { m_Master = volume; }
    void Update(float realDelta) override;

    // ---- inspection ----
    const std::vector<Started>& History() const { return m_History; }  // oldest first
    void ClearHistory() { m_History.clear(); }
    const Voice* Find(VoiceId voice) const;
    std::size_t ActiveCount() const { return m_Voices.size(); }
    std::vector<VoiceId> ActiveVoices() const;  // oldest first
    float MasterVolume() const { return m_Master; }
    float EffectiveVolume(VoiceId voice) const;  // voice volume x master, 0 when not active

private:
    std::map<VoiceId, Voice> m_Voices;
    std::vector<Started> m_History;
    float m_Master = 1.f;
};

}  // namespace engine
