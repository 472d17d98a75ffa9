// Settings shared by tweens and sequences, and the small enums they use.
// Defaults: ease OutQuad, no delay, one loop, auto-kill on completion, playing, game time.
#pragma once

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };  // each loop from the start, or back and forth
enum class TimeMode { Game, Real };     // scaled game time, or real time that ignores the time scale
enum class RotateMode {
    Shortest,
    Beyond360,
    Add
};  // to an angle the short way; to the literal angle
    // (full turns kept); by an amount added to the current one

struct TweenSettings {
    Ease ease = Ease::OutQuad;
    float delay = 0.f;  // seconds before the first start (not used when playing backwards)
    int loops = 1;      // -1 = endless
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;  // false: kept after completion, so it can be restarted or played backwards
    bool startPaused = false;
    TimeMode timeMode = TimeMode::Game;
    bool relative = false;  // the end value is an offset from the start value
};

}  // namespace engine
