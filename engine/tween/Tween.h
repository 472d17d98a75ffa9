// Handle to a tween: a value driven over time, with settings, callbacks and control.
// Copies share one tween; a handle stays safe after the tween is killed or auto-killed (every
// call is then ignored and IsActive() reads false). Tweens run in the Update phase of the current
// scene, starting with the frame after the one they were made in; leftover time is carried, so a
// 1 s tween at 1/60 s frames ends on exactly the 60th frame. Default ease: OutQuad.
// Shortcuts for scene objects and UI elements: ObjectTweens.h, UiTweens.h.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;  // empty: every call is ignored

    // ---- making (T is float, int, Vec2 or Color; deduced from `end`) ----
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float duration);

    // ---- settings (chainable; set them before the tween's first frame) ----
    Tween& Apply(const TweenSettings& settings);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = endless
    Tween& SetAutoKill(bool autoKill);                              // false: kept after completion
    Tween& SetTimeMode(TimeMode mode);                              // Real ignores the time scale
    Tween& SetTarget(const void* target);                           // key for the by-target calls
    Tween& SetLifetime(const Tracked& owner);                       // stops quietly once `owner` is destroyed
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start
    Tween& From(bool relative = false);        // play from the end value to the current one (shown at once)
    Tween& SetPaused(bool paused = true);

    // ---- callbacks (one of each kind; a new one replaces the old) ----
    Tween& OnComplete(std::function<void()> callback);  // the end is reached forwards (all loops)
    Tween& OnStep(std::function<void()> callback);      // after every update that moved it
    Tween& OnPlay(std::function<void()> callback);      // starts or resumes playing
    Tween& OnPause(std::function<void()> callback);     // paused while playing
    Tween& OnRewind(std::function<void()> callback);    // rewound, or back at the start playing backwards
    Tween& OnKill(std::function<void()> callback);      // killed (not when its target was destroyed)

    // ---- control ----
    void Play();  // resume in the current direction
    void Pause();
    void PlayForward();
    void PlayBackwards();                    // towards the start; the delay is not used
    void Restart(bool includeDelay = true);  // back to the start (start values shown) and play
    void Rewind(bool includeDelay = true);   // back to the start and pause
    bool Complete();  // jump to the end and fire completion once; false for endless tweens
    void Kill(bool complete = false);
    void GoTo(float seconds, bool andPlay = false);  // seconds from the start, loops included

    // ---- state ----
    bool IsActive() const;   // exists and not killed
    bool IsPlaying() const;  // playing (its delay included)
    bool IsComplete() const;
    bool IsBackwards() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;  // infinity for endless tweens with loops included
    int CompletedLoops() const;
    const void* Target() const;

    // ---- by target (top-level tweens of the current scene; each returns how many it touched) ----
    static int KillAll(const void* target, bool complete = false);
    static int CompleteAll(const void* target, bool onlyPlaying = false);
    static int PauseAll(const void* target);
    static int PlayAll(const void* target);
    static int CountAll(const void* target, bool onlyPlaying = false);
    static int KillEverything();

    bool operator==(const Tween& other) const { return m_Core == other.m_Core; }
    explicit operator bool() const { return IsActive(); }

    // For the tween module's own shortcuts.
    explicit Tween(std::shared_ptr<detail::TweenCore> core);
    const std::shared_ptr<detail::TweenCore>& Core() const { return m_Core; }
    static Tween Launch(std::shared_ptr<detail::TweenCore> core);  // registers with the current scene

protected:
    bool Controllable() const;
    Tween& SetCallback(std::function<void()> detail::TweenCore::*slot, std::function<void()> callback);

    std::shared_ptr<detail::TweenCore> m_Core;
};

}  // namespace engine
