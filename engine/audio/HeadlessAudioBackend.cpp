// Silent voices on a clock; see HeadlessAudioBackend.h.
#include "engine/audio/HeadlessAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// Simulates voices without making sound: Play() enters a voice in a map, and Update() moves its
// position on and removes it when a non-looping clip runs out. A voice is active exactly as long
// as it is in that map, so calls with an ended id change nothing and queries answer false, zero or
// null. The history is kept apart and outlives the voices.
bool HeadlessAudioBackend::Prepare(AudioClip& /*clip*/, std::string& /*error*/) {
    return true;
}

VoiceId HeadlessAudioBackend::Play(const VoiceStart& start) {
    if (!start.clip)
        return 0;
    const VoiceId id = NewVoiceId();
    m_Voices[id] = Voice{start.clip, start.loop, start.volume, false, 0.0};
    m_History.push_back({start.clip->Name(), start.loop, start.volume, start.oneShot});
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    m_Voices.erase(voice);
}

void HeadlessAudioBackend::Pause(VoiceId voice) {
    if (auto it = m_Voices.find(voice); it != m_Voices.end())
        it->second.paused = true;
}

void HeadlessAudioBackend::Resume(VoiceId voice) {
    if (auto it = m_Voices.find(voice); it != m_Voices.end())
        it->second.paused = false;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_Voices.find(voice); it != m_Voices.end())
        it->second.volume = volume;
}

bool HeadlessAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

double HeadlessAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) const {
    auto it = m_Voices.find(voice);
    return it == m_Voices.end() ? nullptr : &it->second;
}

std::vector<VoiceId> HeadlessAudioBackend::ActiveVoices() const {
    std::vector<VoiceId> out;
    for (const auto& [id, voice] : m_Voices) out.push_back(id);
    return out;
}

float HeadlessAudioBackend::EffectiveVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume * m_Master : 0.f;
}

void HeadlessAudioBackend::Update(float realDelta) {
    // Negating the test turns NaN away together with zero and negative time.
    if (!(realDelta > 0.f))
        return;
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        Voice& v = it->second;
        const double length = v.clip->Length();
        if (!v.paused)
            v.position += realDelta;
        // The overshoot is kept when looping: a 2 s clip at 1.9 s moved by 0.3 s goes to 0.2 s. A
        // clip of length 0 gets here at once, since 0 >= 0.
        if (v.position >= length) {
            if (!v.loop) {
                // erase() already returns the next element, so the increment below must be
                // skipped.
                it = m_Voices.erase(it);
                continue;
            }
            // An empty looping clip stays at its start rather than dividing by zero.
            v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
        }
        ++it;
    }
}

}  // namespace engine
