// What plays sound: voices started from clips, stopped, paused, re-levelled and asked about.
// Two implementations: SDL_mixer (window build) and a silent headless one that tracks state.
// Main thread only; a voice id is never reused, so a stale id is simply "not playing".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 = no voice

struct VoiceStart {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.f;    // 0..1, before the master volume
    bool oneShot = false;  // only recorded, for tests and logs
};

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Whether voices can play faster or slower than recorded. Neither backend here can.
    virtual bool SupportsPitch() const { return false; }
    // True the first time it is asked: the one warning about unsupported pitch per backend.
    bool FirstPitchNotice() { return !std::exchange(m_PitchNoticeGiven, true); }

    // ---- clips ----
    // Turns the clip into something playable; false with `error` set when it cannot.
    virtual bool Prepare(AudioClip& clip, std::string& error) = 0;

    // ---- voices ----
    virtual VoiceId Play(const VoiceStart& start) = 0;  // 0 when nothing could start
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsActive(VoiceId voice) const = 0;  // started and not ended (paused counts)
    virtual bool IsPaused(VoiceId voice) const = 0;
    virtual double Position(VoiceId voice) const = 0;  // seconds into the clip

    // ---- whole mix ----
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Update(float realDelta) = 0;        // once per frame: clocks and finished voices
    virtual void FramePassed(double /*seconds*/) {}  // the frame loop's end (a device may wait here)

protected:
    static VoiceId NewVoiceId() { return ++s_LastVoice; }

private:
    static inline VoiceId s_LastVoice = 0;
    bool m_PitchNoticeGiven = false;
};

}  // namespace engine
