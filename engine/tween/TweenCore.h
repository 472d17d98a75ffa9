// Internal state shared by a tween and its handles: settings, callbacks, position and the rules
// for moving through delay, loops and ends. Value tweens and sequences derive from it.
// Handles and the runner hold it through shared_ptr, so it never dangles; killed cores ignore
// every call. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/TweenSettings.h"

namespace engine::detail {

class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings ----
    float duration = 0.f;  // one loop, seconds
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool relative = false;
    TimeMode timeMode = TimeMode::Game;
    const void* target = nullptr;    // key for the by-target calls
    std::weak_ptr<const void> life;  // the target's lifetime token, when bound to one
    bool hasLife = false;

    // ---- callbacks ----
    std::function<void()> onComplete, onStep, onPlay, onPause, onRewind, onKill;

    // ---- state ----
    double position = 0.0;  // seconds after the delay, loops included
    double delayElapsed = 0.0;
    bool started = false;   // start values taken
    bool complete = false;  // at the end, played forwards
    bool playing = true;
    bool backwards = false;
    bool killed = false;
    bool nested = false;       // owned by a sequence; the sequence drives it
    bool announcePlay = true;  // the first frame fires onPlay
    std::int64_t createdFrame = 0;
    unsigned version = 0;  // bumped by every control call, so callbacks that take over are noticed

    bool Endless() const { return loops < 0; }
    double FullDuration() const;  // all loops; infinity when endless
    bool TargetAlive() const { return !hasLife || !life.expired(); }
    int CompletedLoops() const;

    // Puts the tween at `to` (clamped to 0..FullDuration). `forward` settles zero-length ties;
    // `callbacks` fires step, completion, rewind and sequence callbacks on the way.
    void MoveTo(double to, bool forward, bool callbacks);

    // ---- top-level control ----
    void Advance(double dt);
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    bool Complete();
    void Kill(bool complete);
    void GoTo(double to, bool andPlay);
    void MarkKilled();  // quiet: no callbacks

    virtual void MakeFrom(bool /*relative*/) {}

protected:
    virtual void Startup() {}
    virtual void Render(double local, bool forward, bool callbacks) = 0;
    virtual void OnKilled() {}

private:
    void ResumePlaying();
};

}  // namespace engine::detail
