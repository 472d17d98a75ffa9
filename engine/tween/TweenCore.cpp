// Delay, loops, ends and control of one tween. Loop crossings render the end of each loop passed
// (and, for restart loops, the jump back) so sequences see every piece in order.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Time.h"

namespace engine::detail {

namespace {
// Frame steps are floats summed in doubles; ends within this are reached, not missed by a hair.
constexpr double kEps = 1e-5;
}  // namespace

// Moves one tween along its timeline and decides when it starts, loops, finishes, rewinds or dies.
// Advance uses up the delay and passes the new position to MoveTo, which splits it into loop and
// local time, calls the derived class's Render and then fires callbacks. Control calls bump
// version, so code that has just run a callback can see that it took over and stop. After anything
// that can run user code, killed is checked again.
TweenCore::TweenCore() : createdFrame(Time::FrameCount()) {}

double TweenCore::FullDuration() const {
    if (Endless())
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(1, loops);
}

int TweenCore::CompletedLoops() const {
    if (duration <= 0.f)
        return complete ? std::max(1, loops) : 0;
    // The small tolerance counts a loop whose end was missed by rounding: position 1.999999 with
    // 1-second loops gives 2.
    const double n = std::floor(position / duration + kEps);
    return static_cast<int>(std::min(n, static_cast<double>(std::numeric_limits<int>::max())));
}

void TweenCore::MoveTo(double to, bool forward, bool callbacks) {
    if (killed)
        return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    const bool atEnd = !Endless() && to >= full - kEps;
    if (atEnd)
        to = full;
    const bool endsComplete = forward && atEnd;
    // Comparing complete as well as position matters for zero-length tweens, which finish without
    // their position leaving 0.
    if (started && to == position && complete == endsComplete)
        return;
    if (!started) {
        started = true;
        Startup();
        if (killed)
            return;
    }
    const double from = position;
    const bool wasComplete = complete;
    const double d = duration;

    if (d <= 0.0) {
        Render(0.0, forward, callbacks);
    } else {
        const bool yoyo = loopType == LoopType::Yoyo;
        auto split = [&](double t, long long& index, double& local) {
            if (!Endless() && t >= full) {
                index = std::max(1, loops) - 1;
                local = d;
                return;
            }
            index = static_cast<long long>(std::floor(t / d));
            local = std::clamp(t - static_cast<double>(index) * d, 0.0, d);
            // With 1-second loops, time 2.0 first splits into loop 2 at 0, then becomes loop 1 at
            // 1.0, so the end value is shown instead of the next start.
            if (index > 0 && local < kEps) {  // a hair past a loop's end still shows that end
                --index;
                local = d;
            }
        };
        // Odd yoyo loops run mirrored: with d = 2, local 0.5 is rendered at 1.5, and dir flips the
        // direction to match.
        auto eff = [&](long long index, double local) { return (yoyo && (index & 1)) ? d - local : local; };
        auto dir = [&](long long index, bool fwd) { return (yoyo && (index & 1)) ? !fwd : fwd; };
        long long fi = 0, ti = 0;
        double fl = 0.0, tl = 0.0;
        split(from, fi, fl);
        split(to, ti, tl);
        if (to >= from) {
            // A step from loop 0 to loop 5 renders only the end of loop 4 before loop 5 itself.
            long long i = (ti - fi > 2) ? ti - 1 : fi;  // loops nobody could see are skipped
            for (; i < ti && !killed; ++i) {
                Render(eff(i, d), dir(i, true), callbacks);
                // A yoyo loop begins where the last one ended, so only restart loops need the
                // silent jump. In a sequence it also makes callbacks at time 0 due again.
                if (!yoyo && !killed)
                    Render(0.0, false, false);  // back to the start of the next loop
            }
            if (!killed)
                Render(eff(ti, tl), dir(ti, true), callbacks);
        } else {
            long long i = (fi - ti > 2) ? ti + 1 : fi;
            for (; i > ti && !killed; --i) {
                Render(eff(i, 0.0), dir(i, false), callbacks);
                if (!yoyo && !killed)
                    Render(d, true, false);
            }
            if (!killed)
                Render(eff(ti, tl), dir(ti, false), callbacks);
        }
    }
    if (killed)
        return;
    // State is stored before any callback runs, so callbacks read the new position and may safely
    // issue control calls.
    position = d <= 0.0 ? 0.0 : to;
    complete = endsComplete;
    if (callbacks && onStep)
        onStep();
    if (killed)
        return;
    // Fires only on the change to complete, so moving again at the end does not repeat it.
    if (complete && !wasComplete) {
        if (callbacks && onComplete)
            onComplete();
    } else if (!forward && to <= 0.0 && (from > 0.0 || wasComplete)) {
        if (callbacks && onRewind)
            onRewind();
    }
}

void TweenCore::Advance(double dt) {
    if (killed || nested || !playing)
        return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    if (!backwards && delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < static_cast<double>(delay) - kEps)
            return;
        // With a delay of 0.5, 0.49 elapsed and a step of 0.02, the remaining 0.01 moves the tween
        // in this same frame.
        dt = std::max(0.0, delayElapsed - static_cast<double>(delay));  // the rest of this frame counts
        delayElapsed = delay;
    }
    const unsigned v = version;
    if (announcePlay) {
        announcePlay = false;
        if (onPlay)
            onPlay();
        if (version != v || killed || !playing)
            return;
    }
    MoveTo(backwards ? position - dt : position + dt, !backwards, true);
    // If onStep or onComplete restarted or paused the tween, the ending below must not override
    // that.
    if (version != v || killed)
        return;
    if (!backwards && complete) {
        playing = false;
        if (autoKill)
            Kill(false);
    } else if (backwards && position <= 0.0) {
        playing = false;  // back at the start: rests there, rewound
    }
}

void TweenCore::ResumePlaying() {
    if (playing)
        return;
    if (!backwards && complete)
        return;  // nothing left forwards
    // A completed zero-length tween also sits at position 0, and the complete test still lets it
    // play backwards.
    if (backwards && position <= 0.0 && !complete)
        return;  // nothing left backwards
    playing = true;
    announcePlay = false;
    if (onPlay)
        onPlay();
}

void TweenCore::Play() {
    if (killed)
        return;
    ++version;
    ResumePlaying();
}

void TweenCore::Pause() {
    if (killed)
        return;
    ++version;
    if (!playing)
        return;
    playing = false;
    announcePlay = false;
    if (onPause)
        onPause();
}

void TweenCore::PlayForward() {
    if (killed)
        return;
    ++version;
    backwards = false;
    ResumePlaying();
}

void TweenCore::PlayBackwards() {
    if (killed)
        return;
    ++version;
    backwards = true;
    // Already at the start there is nothing to play, so it stops here without firing onPause.
    if (playing && position <= 0.0 && !complete)
        playing = false;
    ResumePlaying();
}

void TweenCore::Restart(bool includeDelay) {
    if (killed)
        return;
    ++version;
    // A tween that never started has shown nothing yet, so there is no start value to put back.
    if (started)
        MoveTo(0.0, false, false);
    if (killed)
        return;
    complete = false;
    backwards = false;
    delayElapsed = includeDelay ? 0.0 : static_cast<double>(delay);
    if (!playing) {
        playing = true;
        announcePlay = false;
        if (onPlay)
            onPlay();
    }
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed)
        return;
    ++version;
    // Taken before MoveTo resets both values. The move is silent, so onRewind fires once, below,
    // and only if something was rewound.
    const bool moved = started && (position > 0.0 || complete);
    if (started)
        MoveTo(0.0, false, false);
    if (killed)
        return;
    complete = false;
    backwards = false;
    playing = false;
    announcePlay = false;
    delayElapsed = includeDelay ? 0.0 : static_cast<double>(delay);
    if (moved && onRewind)
        onRewind();
}

bool TweenCore::Complete() {
    if (killed || Endless())
        return false;  // an endless tween has no end to jump to
    ++version;
    // Copied after the bump, so only control calls made by callbacks count as a takeover.
    const unsigned v = version;
    delayElapsed = delay;
    MoveTo(FullDuration(), true, true);
    if (version != v || killed)
        return true;
    playing = false;
    backwards = false;
    if (autoKill)
        Kill(false);
    return true;
}

void TweenCore::Kill(bool completeFirst) {
    if (killed)
        return;
    ++version;
    if (completeFirst) {
        Complete();
        // With autoKill on, Complete has already killed the tween and fired onKill, so returning
        // avoids a second call. An endless tween does not complete and is killed where it stands.
        if (killed)
            return;
    }
    MarkKilled();
    if (onKill)
        onKill();
}

void TweenCore::GoTo(double to, bool andPlay) {
    if (killed)
        return;
    ++version;
    delayElapsed = delay;
    // Jumps silently, so passing the end this way sets complete without firing onComplete.
    MoveTo(to, to >= position, false);
    if (killed)
        return;
    if (andPlay)
        ResumePlaying();
    else if (playing)
        Pause();
}

void TweenCore::MarkKilled() {
    if (killed)
        return;
    // Set before OnKilled so that a repeated call returns at once.
    killed = true;
    playing = false;
    OnKilled();
}

}  // namespace engine::detail
