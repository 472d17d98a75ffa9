// The promise's waits: each records what the routine waits for in its state and suspends.
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Turns each co_await into a wait recorded in the routine's state, which the scheduler checks once
// per tick. BeginWait clears what the previous wait left, so callers fill in target, poll or
// waitOn after it. Suspend{false} suspends the routine; Suspend{true} lets it run on at once.
Routine::Suspend BeginWait(detail::RoutineState* state, detail::RoutineWait wait) {
    state->wait = wait;
    state->waitFrame = Time::FrameCount();
    state->waitElapsed = 0.0;
    state->waitTarget = 0.0;
    state->poll = nullptr;
    state->waitOn.reset();
    return Routine::Suspend{false};
}

Routine::Suspend BeginSeconds(detail::RoutineState* state, detail::RoutineWait clock, float seconds) {
    BeginWait(state, clock);
    state->waitTarget = seconds;
    // Overshoot counts toward the next wait on the same clock: a 0.5 s wait ending at 0.6 starts
    // the next at 0.1, so repeated waits do not drift.
    if (state->carryClock == clock) {
        state->waitElapsed = state->carry;
        state->carryClock = detail::RoutineWait::None;  // carried once only
    }
    return Routine::Suspend{false};
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    auto state = m_State.lock();
    return state && !state->finished;
}

void RoutineHandle::Stop() const {
    if (auto state = m_State.lock(); state && !state->finished && state->scheduler)
        state->scheduler->Stop(*state);
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing gives access to the exception's type. It ends here, so the routine finishes
        // and the scheduler goes on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

Routine::Suspend Routine::promise_type::await_transform(NextFrame) {
    return BeginWait(state, detail::RoutineWait::Frame);
}

Routine::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    return BeginSeconds(state, detail::RoutineWait::GameSeconds, wait.seconds);
}

Routine::Suspend Routine::promise_type::await_transform(WaitForRealSeconds wait) {
    return BeginSeconds(state, detail::RoutineWait::RealSeconds, wait.seconds);
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    if (!wait.done || wait.done())
        return Suspend{true};
    BeginWait(state, detail::RoutineWait::Poll);
    state->poll = std::move(wait.done);
    return Suspend{false};
}

Routine::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    auto target = other.m_State.lock();
    // Waiting for itself would never end, so that case continues at once.
    if (!target || target->finished || target.get() == state)
        return Suspend{true};
    BeginWait(state, detail::RoutineWait::Routine);
    state->waitOn = target;
    return Suspend{false};
}

Routine::Suspend Routine::promise_type::await_transform(Routine&& child) {
    // The child runs to its first wait here; if it already finished or did not start, the parent
    // continues without suspending.
    const RoutineHandle handle = state->scheduler->StartChild(*state, std::move(child));
    return await_transform(handle);
}

}  // namespace engine
