// Audio source; see AudioSource.h. The backend owns the voices; the source keeps their ids.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Plays one main clip and a list of one-shots through the backend, keeping voice ids rather than
// the voices themselves. Play() and PlayOneShot() first ask CanPlay(); volume and mute combine in
// Level(), which Relevel() pushes to the held voices on a change. Stop() is the common way out,
// reached from disabling and from destruction. A voice can end by itself and leave its id behind,
// so the queries ask the backend.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::OnCreate() {
    // Voices advance with the frames of the scene the source lives in.
    if (Scene* scene = Owner().GetScene())
        scene->Service<AudioService>();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip)
        return;
    // Without this the old voice would sound on while Clip() names another clip. One-shots hold
    // clips of their own and go on.
    if (m_Voice) {
        Audio::Backend().Stop(m_Voice);
        m_Voice = 0;
    }
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because its comparisons are all false, so clamp would let it through.
    m_Volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    Relevel();
}

void AudioSource::SetPitch(float pitch) {
    m_Pitch = pitch;
    AudioBackend& backend = Audio::Backend();
    // The notice is asked for last, so a pitch of 1 or a backend with pitch support does not use
    // it up.
    if (pitch != 1.f && !backend.SupportsPitch() && backend.FirstPitchNotice()) {
        Log::Warning("pitch " + std::to_string(pitch) + " requested; the " + std::string(backend.Name()) +
                     " audio backend plays at normal pitch");
    }
}

float AudioSource::AppliedPitch() const {
    return Audio::Backend().SupportsPitch() ? m_Pitch : 1.f;
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    Relevel();
}

// Each one-shot keeps its own scale: volume 0.5 with scale 0.4 gives 0.2, and unmuting brings that
// level back.
void AudioSource::Relevel() {
    AudioBackend& backend = Audio::Backend();
    if (m_Voice)
        backend.SetVolume(m_Voice, Level(1.f));
    for (const OneShot& shot : m_OneShots) backend.SetVolume(shot.voice, Level(shot.scale));
}

bool AudioSource::CanPlay(std::string_view what) const {
    if (IsActiveAndEnabled())
        return true;
    Log::Warning("AudioSource on '" + Owner().Name() + "' is disabled; " + std::string(what) + " ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play"))
        return;
    AudioBackend& backend = Audio::Backend();
    if (m_Voice)
        backend.Stop(m_Voice);
    // With no clip the id becomes 0, so this call then merely ends the previous voice.
    m_Voice = m_Clip ? backend.Play({m_Clip, m_Loop, Level(1.f), false}) : 0;
}

void AudioSource::Pause() {
    AudioBackend& backend = Audio::Backend();
    if (m_Voice)
        backend.Pause(m_Voice);
    for (const OneShot& shot : m_OneShots) backend.Pause(shot.voice);
}

void AudioSource::UnPause() {
    AudioBackend& backend = Audio::Backend();
    if (m_Voice)
        backend.Resume(m_Voice);
    for (const OneShot& shot : m_OneShots) backend.Resume(shot.voice);
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (m_Voice)
        backend.Stop(m_Voice);
    m_Voice = 0;
    for (const OneShot& shot : m_OneShots) backend.Stop(shot.voice);
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& backend = Audio::Backend();
    // The id stays set after the clip has run out, so a non-zero m_Voice alone does not mean
    // sound.
    return m_Voice && backend.IsActive(m_Voice) && !backend.IsPaused(m_Voice);
}

bool AudioSource::IsPaused() const {
    return m_Voice && Audio::Backend().IsPaused(m_Voice);
}

double AudioSource::Time() const {
    return m_Voice ? Audio::Backend().Position(m_Voice) : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot"))
        return;
    // Ended one-shots leave the list only here and in Stop(); without this, frequent calls would
    // make it grow on and on.
    PruneOneShots();
    // The scale may exceed 1: at volume 0.25 a scale of 2 starts at 0.5.
    const float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
    const float level = std::min(Level(scale), 1.f);
    if (VoiceId voice = Audio::Backend().Play({std::move(clip), false, level, true})) {
        m_OneShots.push_back({voice, scale});
    }
}

std::size_t AudioSource::OneShotsPlaying() const {
    const AudioBackend& backend = Audio::Backend();
    return static_cast<std::size_t>(std::count_if(
        m_OneShots.begin(), m_OneShots.end(), [&](const OneShot& s) { return backend.IsActive(s.voice); }));
}

void AudioSource::PruneOneShots() {
    const AudioBackend& backend = Audio::Backend();
    std::erase_if(m_OneShots, [&](const OneShot& s) { return !backend.IsActive(s.voice); });
}

}  // namespace engine
