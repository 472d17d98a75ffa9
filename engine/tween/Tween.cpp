// Tween handles: settings, callbacks, control and the by-target calls.
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/platform/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

// Gives callers a light handle that forwards to a shared TweenCore and tolerates an empty or
// killed one. To and Launch create the core and register it with the current scene's runner.
// Settings write straight into the core, while control calls first pass Controllable, which turns
// away pieces of a sequence. The by-target calls walk the runner's tweens and apply one core
// operation to each match.
Tween::Tween(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

Tween Tween::Launch(std::shared_ptr<detail::TweenCore> core) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Warning("tween made with no scene running; it is dropped");
        // The caller still gets a handle with a core, so chained settings work, but it reads as
        // inactive and control calls do nothing.
        core->MarkKilled();
        return Tween(std::move(core));
    }
    TweenRunner::Of(*scene).Add(core);
    return Tween(std::move(core));
}

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> get,
                std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    if (!get || !set) {
        Log::Warning("tween needs a getter and a setter");
        auto core = std::make_shared<detail::ValueTweenCore<T>>([] { return T{}; }, [](T) {}, end, duration);
        core->MarkKilled();
        return Tween(std::move(core));
    }
    return Launch(std::make_shared<detail::ValueTweenCore<T>>(std::move(get), std::move(set), end, duration));
}

// The template body lives in this file, so other files can link only against the types
// instantiated here. A new value type needs its own line.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween Tween::To<Vec4>(std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float);

bool Tween::Controllable() const {
    if (!m_Core || m_Core->killed)
        return false;
    // A piece moved on its own would drift from the time its sequence last gave it, so the call is
    // refused with a warning, whereas empty and killed handles are ignored silently.
    if (m_Core->nested) {
        Log::Warning("tween: a piece of a sequence is controlled through its sequence");
        return false;
    }
    return true;
}

// ---- settings ----

Tween& Tween::Apply(const TweenSettings& s) {
    SetEase(s.ease)
        .SetDelay(s.delay)
        .SetLoops(s.loops, s.loopType)
        .SetAutoKill(s.autoKill)
        .SetTimeMode(s.timeMode);
    SetRelative(s.relative);
    // Pausing also clears announcePlay, so onPlay fires from the later Play call rather than on
    // the first frame. With startPaused false, a tween that is already paused stays paused.
    if (s.startPaused)
        SetPaused(true);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (m_Core)
        m_Core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Nested pieces are skipped because InsertTween has already turned their delay into an offset;
    // a new delay would have no place in the timeline.
    if (m_Core && !m_Core->nested)
        m_Core->delay = seconds < 0.f ? 0.f : seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // The sequence measured a nested piece's full length when it was inserted, so changing its
    // loops afterwards would put the two out of step.
    if (m_Core && !m_Core->nested) {
        // Every negative count becomes -1, the endless marker, and 0 becomes a single loop.
        m_Core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        m_Core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (m_Core)
        m_Core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode) {
    if (m_Core)
        m_Core->timeMode = mode;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    // The pointer serves as a key to compare and does not tie the tween to the object's lifetime;
    // SetLifetime does that.
    if (m_Core)
        m_Core->target = target;
    return *this;
}

Tween& Tween::SetLifetime(const Tracked& owner) {
    if (m_Core) {
        m_Core->life = owner.LifetimeToken();
        // An empty weak_ptr also counts as expired, so this flag is what tells a tween with no
        // owner from one whose owner is gone.
        m_Core->hasLife = true;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Ignored once started, because the start values have been taken by then.
    if (m_Core && !m_Core->started)
        m_Core->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    if (m_Core)
        m_Core->MakeFrom(relative);
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    if (!Controllable())
        return *this;
    if (paused)
        m_Core->Pause();
    else
        m_Core->Play();
    return *this;
}

// ---- callbacks ----

Tween& Tween::SetCallback(std::function<void()> detail::TweenCore::*slot, std::function<void()> callback) {
    // The member pointer selects which callback to replace, so one function serves all six
    // setters. Passing an empty function clears the slot, since the core tests each callback
    // before calling it.
    if (m_Core)
        (*m_Core).*slot = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onComplete, std::move(callback));
}
Tween& Tween::OnStep(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onStep, std::move(callback));
}
Tween& Tween::OnPlay(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onPlay, std::move(callback));
}
Tween& Tween::OnPause(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onPause, std::move(callback));
}
Tween& Tween::OnRewind(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onRewind, std::move(callback));
}
Tween& Tween::OnKill(std::function<void()> callback) {
    return SetCallback(&detail::TweenCore::onKill, std::move(callback));
}

// ---- control (the core is held across each call: a callback may drop every other handle) ----

void Tween::Play() {
    if (Controllable()) {
        auto c = m_Core;
        c->Play();
    }
}
void Tween::Pause() {
    if (Controllable()) {
        auto c = m_Core;
        c->Pause();
    }
}
void Tween::PlayForward() {
    if (Controllable()) {
        auto c = m_Core;
        c->PlayForward();
    }
}
void Tween::PlayBackwards() {
    if (Controllable()) {
        auto c = m_Core;
        c->PlayBackwards();
    }
}
void Tween::Restart(bool includeDelay) {
    if (Controllable()) {
        auto c = m_Core;
        c->Restart(includeDelay);
    }
}
void Tween::Rewind(bool includeDelay) {
    if (Controllable()) {
        auto c = m_Core;
        c->Rewind(includeDelay);
    }
}
bool Tween::Complete() {
    // False here means there was nothing to complete: the handle is empty or killed, or the tween
    // belongs to a sequence.
    if (!Controllable())
        return false;
    auto c = m_Core;
    return c->Complete();
}
void Tween::Kill(bool complete) {
    if (Controllable()) {
        auto c = m_Core;
        c->Kill(complete);
    }
}
void Tween::GoTo(float seconds, bool andPlay) {
    if (Controllable()) {
        auto c = m_Core;
        c->GoTo(seconds, andPlay);
    }
}

// ---- state ----

bool Tween::IsActive() const {
    return m_Core && !m_Core->killed;
}
bool Tween::IsPlaying() const {
    // A nested piece reads false even while its sequence is running.
    return IsActive() && m_Core->playing && !m_Core->nested;
}
bool Tween::IsComplete() const {
    // Stays true after an auto-kill, so a finished tween can still be told from one killed
    // halfway.
    return m_Core && m_Core->complete;
}
bool Tween::IsBackwards() const {
    return m_Core && m_Core->backwards;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!m_Core)
        return 0.f;
    if (includeLoops || m_Core->duration <= 0.f)
        return static_cast<float>(m_Core->position);
    // A finished tween counts one loop fewer, so it reads as a full loop instead of zero. With
    // 2-second loops, position 5 gives 5 - 2 * 2 = 1; three loops finished at 6 give 6 - 2 * 2 =
    // 2.
    const double loopsDone =
        m_Core->complete ? std::max(0, m_Core->CompletedLoops() - 1) : m_Core->CompletedLoops();
    return static_cast<float>(m_Core->position - loopsDone * m_Core->duration);
}

float Tween::Duration(bool includeLoops) const {
    if (!m_Core)
        return 0.f;
    return includeLoops ? static_cast<float>(m_Core->FullDuration()) : m_Core->duration;
}

int Tween::CompletedLoops() const {
    return m_Core ? m_Core->CompletedLoops() : 0;
}
const void* Tween::Target() const {
    return m_Core ? m_Core->target : nullptr;
}

// ---- by target ----

namespace {
template <class Fn>
int ForTarget(const void* target, Fn&& fn) {
    Scene* scene = Scene::Current();
    // A null target matches nothing, so tweens that were never given a target are not swept up by
    // accident.
    if (!scene || !target)
        return 0;
    TweenRunner* runner = scene->FindService<TweenRunner>();
    if (!runner)
        return 0;
    int count = 0;
    for (const auto& core : runner->Snapshot()) {
        // Tested on each round because a callback run for an earlier tween may have killed this
        // one.
        if (core->killed || core->nested || core->target != target)
            continue;
        // fn reports whether the tween counts as touched, which lets each caller below define its
        // own total.
        if (fn(*core))
            ++count;
    }
    return count;
}
}  // namespace

int Tween::KillAll(const void* target, bool complete) {
    return ForTarget(target, [&](detail::TweenCore& c) {
        c.Kill(complete);
        return true;
    });
}
int Tween::CompleteAll(const void* target, bool onlyPlaying) {
    // The playing test comes first, so with onlyPlaying set a paused tween is left as it is.
    // Endless tweens return false from Complete and are not counted.
    return ForTarget(target,
                     [&](detail::TweenCore& c) { return (!onlyPlaying || c.playing) && c.Complete(); });
}
int Tween::PauseAll(const void* target) {
    return ForTarget(target, [](detail::TweenCore& c) {
        // Read before Pause clears it, so tweens that were already paused are not counted.
        const bool was = c.playing;
        c.Pause();
        return was;
    });
}
int Tween::PlayAll(const void* target) {
    return ForTarget(target, [](detail::TweenCore& c) {
        const bool was = c.playing;
        c.Play();
        // Counts only tweens that really resumed; one with nothing left in its direction stays
        // stopped.
        return !was && c.playing;
    });
}
int Tween::CountAll(const void* target, bool onlyPlaying) {
    // Changes nothing; it only uses the filter in ForTarget to count live, top-level tweens.
    return ForTarget(target, [&](detail::TweenCore& c) { return !onlyPlaying || c.playing; });
}
int Tween::KillEverything() {
    Scene* scene = Scene::Current();
    if (!scene)
        return 0;
    TweenRunner* runner = scene->FindService<TweenRunner>();
    if (!runner)
        return 0;
    int count = 0;
    for (const auto& core : runner->Snapshot()) {
        // Pieces are skipped here because killing a sequence also marks its pieces as killed.
        if (core->killed || core->nested)
            continue;
        // Tweens stop where they are without completing, but their onKill callbacks still run.
        core->Kill(false);
        ++count;
    }
    return count;
}

}  // namespace engine
