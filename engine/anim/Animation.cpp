// Animation component: timing, events and registration.
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
constexpr double kEps = 1e-5;
}  // namespace

KEYHOLE_REGISTER(Animation) {
    type.Field("m_Clip", &Animation::m_Clip);
    type.Field("m_Loop", &Animation::m_Loop);
    type.Field("m_Speed", &Animation::m_Speed);
    type.Field("m_PlayOnEnable", &Animation::m_PlayOnEnable);
    type.Method("Play", &Animation::Play);
    type.Method("Stop", &Animation::Stop);
}

Animation::Animation() {
    SetWantsUpdate(true);
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    m_Playing = false;
    m_Time = 0.0;
    m_AtStart = true;
    m_LoadedClip = std::move(clip);
}

void Animation::LoadClip() {
    if (m_LoadedClip || !m_Clip.IsSet())
        return;
    if (!m_Clip) {
        Log::Error("animation on " + Owner().Path() + ": clip \"" + m_Clip.Text() + "\" was not found");
        return;
    }
    std::string error;
    m_LoadedClip = AnimationClip::Parse(m_Clip.name, m_Clip->Text(), error);
    if (!m_LoadedClip)
        Log::Error("animation on " + Owner().Path() + ": " + error);
}

void Animation::OnCreate() {
    LoadClip();
}

void Animation::OnEnable() {
    if (m_PlayOnEnable)
        Play();
}

void Animation::Play() {
    LoadClip();
    if (m_Playing)
        return;
    if (!m_LoadedClip) {
        Log::Warning("animation on " + Owner().Path() + ": no clip to play");
        return;
    }
    m_Playing = true;
    m_Time = 0.0;
    m_AtStart = true;
    Sample();
}

void Animation::Stop() {
    m_Playing = false;
}

void Animation::SetTime(float seconds) {
    if (!m_LoadedClip)
        return;
    m_Time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(m_LoadedClip->Length()));
    m_AtStart = m_Time <= 0.0;
    Sample();
}

void Animation::Sample() {
    if (!m_LoadedClip)
        return;
    std::vector<std::string> missing;
    m_LoadedClip->Sample(Owner(), static_cast<float>(m_Time), &missing);
    for (const std::string& path : missing) {
        if (std::find(m_Warned.begin(), m_Warned.end(), path) != m_Warned.end())
            continue;
        m_Warned.push_back(path);
        Log::Warning("animation \"" + m_LoadedClip->Name() + "\" on " + Owner().Path() + ": no object \"" +
                     path + "\"");
    }
}

// Events in (from, to], both ends widened by a hair so float frame sums land on their keyframe.
void Animation::FireEvents(double from, double to, bool includeFrom) {
    // Copy the clip pointer: an event may stop this animation, swap its clip or destroy the object.
    const std::shared_ptr<const AnimationClip> clip = m_LoadedClip;
    const Ref<Animation> self(this);
    for (const AnimationEventKey& e : clip->Events()) {
        if (e.time > to + kEps)
            break;
        if (includeFrom ? e.time < from - kEps : e.time <= from + kEps)
            continue;
        SendMessage(Owner(), e.method, e.arg);
        if (!self || !m_Playing || m_LoadedClip != clip)
            return;
    }
}

void Animation::OnUpdate() {
    if (!m_Playing || !m_LoadedClip)
        return;
    const double length = m_LoadedClip->Length();
    const double step = static_cast<double>(Time::DeltaTime()) * std::max(0.f, m_Speed);
    const double from = m_Time;
    const double to = from + step;
    const bool ends = to >= length - kEps;
    if (!ends) {
        m_Time = to;
        Sample();
        FireEvents(from, to, m_AtStart);
        m_AtStart = false;
        return;
    }
    // Reaching the end: the last frame shows, the events up to the end fire.
    m_Time = length;
    Sample();
    FireEvents(from, length, m_AtStart);
    m_AtStart = false;
    if (!m_Playing)
        return;  // an event stopped it
    if (!m_Loop || length <= 0.0) {
        m_Playing = false;
        return;
    }
    // Loop: carry the rest into the next pass (at most one pass per frame).
    m_Time = std::fmod(to - length, length);
    m_AtStart = true;
    Sample();
    FireEvents(0.0, m_Time, true);
    m_AtStart = false;
}

}  // namespace engine
