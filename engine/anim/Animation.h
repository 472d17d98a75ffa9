// Plays an animation clip on its object: samples the tracks each frame (game time times
// m_Speed) and sends each event's method to the object (engine::SendMessage) once per pass over
// its keyframe. Once: stops on the last frame; looping: wraps, events fire again each loop.
// Clips come from m_Clip, a JSON text asset ("prefabs/AnimClip_<name>" by convention), or SetClip.
// Playing a clip that already runs changes nothing. Registered for templates as "Animation".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public Component {
    KEYHOLE_COMPONENT(Animation)
public:
    Animation();

    // ---- clip ----
    void SetClip(std::shared_ptr<const AnimationClip> clip);  // stops the old one
    const std::shared_ptr<const AnimationClip>& Clip() const { return m_LoadedClip; }

    // ---- playing ----
    void Play();  // from the start, unless already playing
    void Stop();  // stays where it is
    bool IsPlaying() const { return m_Playing; }
    float Elapsed() const { return static_cast<float>(m_Time); }
    void SetTime(float seconds);  // jumps there and samples; no events fire

    // ---- editor-set ----
    AssetRef<TextAsset> m_Clip;
    bool m_Loop = false;
    float m_Speed = 1.f;
    bool m_PlayOnEnable = true;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void LoadClip();
    void FireEvents(double from, double to, bool includeFrom);
    void Sample();

    std::shared_ptr<const AnimationClip> m_LoadedClip;
    bool m_Playing = false;
    bool m_AtStart = true;              // events at time 0 are still due
    double m_Time = 0.0;                // summed in double: sixty float frames then reach 1 s
    std::vector<std::string> m_Warned;  // missing paths, reported once
};

}  // namespace engine
