// A reusable, paused-until-asked animation of the UI root's overlays: one eased value from 0 to 1
// over a duration, applied through a setter, played forwards or backwards, restarted, rewound or
// completed. Advanced by its owner with game seconds; leftover time carries into the next loop.
// Kept by UIRoot for its five overlay animations, built once and replayed, never destroyed.
#pragma once

#include <functional>

class UIRootTween {
public:
    enum class Ease { Linear, OutQuad, OutBack };
    using Apply = std::function<void(float eased)>;  // 0 = start value, 1 = end value
    using Callback = std::function<void()>;

    UIRootTween() = default;
    UIRootTween(float duration, Ease ease, Apply apply, int loops = 1);  // loops -1: endless

    // ---- playing ----
    void Restart();        // to the start, applied, then forwards
    void PlayForward();    // from where it is towards the end; nothing when already there
    void PlayBackwards();  // from where it is towards the start; nothing when already there
    void Pause();
    void Complete();  // to the end at once, onComplete fires
    void Rewind();    // to the start at once, paused; onRewind does not fire
    void Update(float deltaSeconds);

    // ---- state ----
    bool IsPlaying() const { return m_Playing; }
    bool IsBackwards() const { return m_Backwards; }
    bool AtStart() const { return m_Position <= 0.f; }
    bool AtEnd() const { return m_Position >= m_Duration; }
    float Position() const { return m_Position; }  // seconds into one loop
    float Duration() const { return m_Duration; }

    // ---- callbacks ----
    Callback onPlay;      // when it goes from paused to playing
    Callback onPause;     // when paused by Pause()
    Callback onComplete;  // at the end, playing forwards
    Callback onRewind;    // at the start, playing backwards

    static float Evaluate(Ease ease, float t);

private:
    void Set(float position);
    void Start(bool backwards);
    void Fire(const Callback& callback) const;

    float m_Duration = 0.f;
    Ease m_Ease = Ease::Linear;
    Apply m_Apply;
    int m_Loops = 1;
    int m_LoopsDone = 0;
    float m_Position = 0.f;
    bool m_Playing = false;
    bool m_Backwards = false;
};
