// Easing curves for tweens: progress 0..1 in, eased progress out (may overshoot for Back/Elastic).
// Pure functions, no state. The default for new tweens is OutQuad (see TweenSettings).
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EvaluateEase(Ease ease, float t);  // t is clamped to 0..1; 0 -> 0 and 1 -> 1 for every curve

}  // namespace engine
