// The overlay animation; see UIRootTween.h.
#include "game/ui/UIRootTween.h"

#include <algorithm>
#include <utility>

// Turns elapsed seconds into an eased value: Update moves the position, and Set clamps it and
// hands the eased share to the setter. Playing state and position are changed before a callback
// fires, so the callback sees the new state. A negative duration becomes 0, which counts as
// already at its end.
UIRootTween::UIRootTween(float duration, Ease ease, Apply apply, int loops)
    : m_Duration(std::max(duration, 0.f)), m_Ease(ease), m_Apply(std::move(apply)), m_Loops(loops) {}

float UIRootTween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::OutBack: {
            // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425 = 1.088, already past the
            // end value; at t = 1, u is 0 and it settles on exactly 1.
            constexpr float s = 1.70158f;  // the usual overshoot, about 10 %
            const float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
    }
    return t;
}

void UIRootTween::Set(float position) {
    m_Position = std::clamp(position, 0.f, m_Duration);
    if (m_Apply)
        m_Apply(Evaluate(m_Ease, m_Duration > 0.f ? m_Position / m_Duration : 1.f));
}

void UIRootTween::Fire(const Callback& callback) const {
    if (callback) {
        Callback copy = callback;  // the callback may replace itself
        copy();
    }
}

void UIRootTween::Start(bool backwards) {
    const bool wasPlaying = m_Playing;
    m_Backwards = backwards;
    m_Playing = true;
    if (!wasPlaying)
        Fire(onPlay);
}

void UIRootTween::Restart() {
    m_LoopsDone = 0;
    Set(0.f);
    Start(false);
    // With no length there is nothing to wait for, so a tween with a loop limit counts its first
    // loop here, not on the owner's next Update.
    if (m_Duration <= 0.f)
        Update(0.f);
}

void UIRootTween::PlayForward() {
    if (AtEnd() && m_Loops >= 0)
        return;
    Start(false);
}

void UIRootTween::PlayBackwards() {
    if (AtStart())
        return;
    Start(true);
}

void UIRootTween::Pause() {
    if (!m_Playing)
        return;
    m_Playing = false;
    Fire(onPause);
}

void UIRootTween::Complete() {
    m_Playing = false;
    m_Backwards = false;
    Set(m_Duration);
    Fire(onComplete);
}

void UIRootTween::Rewind() {
    m_Playing = false;
    m_Backwards = false;
    m_LoopsDone = 0;
    Set(0.f);
}

void UIRootTween::Update(float deltaSeconds) {
    if (!m_Playing)
        return;
    if (m_Backwards) {
        const float next = m_Position - deltaSeconds;
        Set(next);
        if (next <= 0.f) {
            m_Playing = false;
            Fire(onRewind);
        }
        return;
    }
    float next = m_Position + deltaSeconds;
    // An endless 2 s tween at 1.9 that gets 0.3 reaches 2.2, and one pass leaves 0.2.
    while (next >= m_Duration) {
        ++m_LoopsDone;
        if (m_Loops >= 0 && m_LoopsDone >= m_Loops) {
            m_Playing = false;
            Set(m_Duration);
            Fire(onComplete);
            return;
        }
        // Subtracting a zero duration would never lower next, so an endless tween would hang here.
        if (m_Duration <= 0.f)
            break;
        next -= m_Duration;  // leftover time carries into the next loop
    }
    Set(next);
}
