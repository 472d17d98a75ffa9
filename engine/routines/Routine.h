// A timed routine: a C++20 coroutine returning engine::Routine, started on a host component
// with StartRoutine (RoutineScheduler.h). Created suspended: nothing runs until it is started,
// then it runs at once up to its first co_await. Awaitable: the waits in RoutineWaits.h,
// a RoutineHandle, another Routine (started on the same host), an operation with IsDone().
#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routines/RoutineState.h"
#include "engine/routines/RoutineWaits.h"

namespace engine {

class Routine;
class RoutineScheduler;

// Names a started routine; stays safe to use after the routine or the scene is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const {
        return !m_State.owner_before(o.m_State) && !o.m_State.owner_before(m_State);
    }

private:
    friend class RoutineScheduler;
    friend class Routine;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_State(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> m_State;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends the routine; the scheduler resumes it once the recorded wait is over.
    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }  // the scheduler frees the frame
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForRealSeconds wait);
        Suspend await_transform(WaitUntil wait);
        Suspend await_transform(const RoutineHandle& other);
        Suspend await_transform(Routine&& child);

        template <PollableOperation T>
        Suspend await_transform(T& op) {
            return await_transform(WaitUntil{[&op] { return static_cast<bool>(op.IsDone()); }});
        }
        template <PollableOperation T>
        Suspend await_transform(T* op) {
            if (!op)
                return Suspend{true};
            return await_transform(WaitUntil{[op] { return static_cast<bool>(op->IsDone()); }});
        }
        template <PollableOperation T>
        Suspend await_transform(const std::shared_ptr<T>& op) {
            if (!op)
                return Suspend{true};
            return await_transform(WaitUntil{[op] { return static_cast<bool>(op->IsDone()); }});
        }
    };

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }  // a routine never started is simply freed

    bool Valid() const { return static_cast<bool>(m_Handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle Release() { return std::exchange(m_Handle, {}); }
    void Reset() {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

}  // namespace engine
