// A tween of one value through a getter and a setter (float, int, Vec2, Color, 4-vector).
// Start values are read when the tween first starts (after its delay), so chained moves begin
// where the previous one ended. Internal to the tween module.
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/render/Material.h"
#include "engine/scene/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int TweenLerp(int a, int b, float t) {
    return a + static_cast<int>(std::lround(static_cast<double>(b - a) * t));
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Vec4 TweenLerp(const Vec4& a, const Vec4& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
            a[3] + (b[3] - a[3]) * t};
}

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline int TweenAdd(int a, int b) {
    return a + b;
}
inline Vec2 TweenAdd(Vec2 a, Vec2 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Vec4 TweenAdd(const Vec4& a, const Vec4& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

template <class T>
class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EndRule = std::function<T(T start)>;  // shortcuts whose end depends on the start (shortest turn)

    ValueTweenCore(Getter get, Setter set, T end, float seconds, EndRule endRule = {})
        : m_Get(std::move(get)), m_Set(std::move(set)), m_EndInput(end), m_EndRule(std::move(endRule)) {
        duration = seconds < 0.f ? 0.f : seconds;
    }

    // Plays from the given value to the current one; the given value is shown at once.
    void MakeFrom(bool fromRelative) override {
        if (m_Captured || killed || !TargetAlive())
            return;
        const T current = m_Get();
        m_Start = fromRelative ? TweenAdd(current, m_EndInput) : m_EndInput;
        m_End = current;
        m_Captured = true;
        m_Set(m_Start);
    }

    const T& StartValue() const { return m_Start; }
    const T& EndValue() const { return m_End; }

protected:
    void Startup() override {
        if (m_Captured)
            return;
        m_Start = m_Get();
        if (m_EndRule)
            m_End = m_EndRule(m_Start);
        else
            m_End = relative ? TweenAdd(m_Start, m_EndInput) : m_EndInput;
        m_Captured = true;
    }

    void Render(double local, bool forward, bool /*callbacks*/) override {
        const float p = duration > 0.f ? static_cast<float>(local / duration) : (forward ? 1.f : 0.f);
        m_Set(TweenLerp(m_Start, m_End, EvaluateEase(ease, p)));
    }

private:
    Getter m_Get;
    Setter m_Set;
    T m_EndInput;
    EndRule m_EndRule;
    T m_Start{};
    T m_End{};
    bool m_Captured = false;
};

}  // namespace engine::detail
