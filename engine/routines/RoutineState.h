// Book-keeping of one started routine, shared by the scheduler, its handles and its promise.
// Internal to engine/routines; game code uses Routine, RoutineHandle and the free functions.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class RoutineScheduler;

namespace detail {

enum class RoutineWait { None, Frame, GameSeconds, RealSeconds, Routine, Poll };

struct RoutineState {
    std::coroutine_handle<> frame;
    RoutineScheduler* scheduler = nullptr;
    Component* hostIdentity = nullptr;  // compared only, never dereferenced
    Ref<Component> host;

    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0;  // the frame in which the wait began; it is not counted
    double waitTarget = 0.0;
    double waitElapsed = 0.0;
    std::weak_ptr<RoutineState> waitOn;
    std::function<bool()> poll;

    // Overshoot of the seconds wait that just ended, offered to the next seconds wait of the
    // same clock begun during this resumption, so repeated waits do not drift.
    double carry = 0.0;
    RoutineWait carryClock = RoutineWait::None;

    std::weak_ptr<RoutineState> child;  // a routine awaited directly; stopped with this one
    bool running = false;
    bool finished = false;

    ~RoutineState() {
        if (frame)
            frame.destroy();
    }
};

}  // namespace detail
}  // namespace engine
