// Easing curves. Back uses the common overshoot constant 1.70158.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Maps tween progress to eased progress with stateless functions. Most families are written once
// as an "in" curve, and Out and InOut derive the other two forms by mirroring it; bounce is the
// exception, written as its "out" form. EvaluateEase clamps the input, settles both ends itself
// and then picks the curve.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. As n is d squared, the first reaches 1 at t = 1/d; the
// second, centred on 1.5/d, starts there at 0.25 + 0.75 = 1. Changing one constant alone breaks
// the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the curve at double speed and half height, then its mirror image. With InQuad, 0.25 gives
// 0.125 and 0.75 gives 0.875; both halves meet at 0.5.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2.f) * 0.5f : 1.f - in((1.f - t) * 2.f) * 0.5f;
}

float InSine(float t) {
    return 1.f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at zero.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
// Dips below zero until t is about 0.63; at 0.5 it is about -0.088.
float InBack(float t) {
    return t * t * ((kBack + 1.f) * t - kBack);
}
float InElastic(float t) {
    if (t <= 0.f || t >= 1.f)
        return t;
    // The period is 0.3, and the extra 0.075 is a quarter of it, which puts the sine at its peak
    // so the curve ends on 1.
    return -std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.075f) * (2.f * kPi) / 0.3f);
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}
// Turns the curve by half a turn: InQuad at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
float Out(float t, float (*in)(float)) {
    return 1.f - in(1.f - t);
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Returning the ends directly keeps float rounding in the curves from leaving a tween slightly
    // off its target.
    if (t <= 0.f)
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(t, InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(t, InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(t, InQuart);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(t, InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(t, InElastic);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only for a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
