// What the joystick knob reports to the lock that owns it: the cell it steps into and the move's
// tween, whose completion action the lock may replace.
#pragma once

#include "engine/tween/Tween.h"

class RockerLockLink {
public:
    virtual ~RockerLockLink() = default;
    virtual void AddMyKey(int Key, engine::Tween& tween) = 0;
};
