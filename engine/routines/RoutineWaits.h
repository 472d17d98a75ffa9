// What a routine can wait for: `co_await NextFrame{}`, `co_await WaitForSeconds{t}` (game time),
// `co_await WaitForRealSeconds{t}`, `co_await WaitUntil{fn}` (polled once per frame), plus another
// routine or any operation with IsDone() (see Routine.h). Seconds are float seconds, like tweens.
#pragma once

#include <concepts>
#include <functional>

namespace engine {

struct NextFrame {};

struct WaitForSeconds {
    float seconds = 0.f;  // scaled by Time::TimeScale()
};

struct WaitForRealSeconds {
    float seconds = 0.f;  // unaffected by the time scale
};

struct WaitUntil {
    std::function<bool()> done;  // asked once when awaited, then once per frame until true
};

// Load operations and similar: asked once per frame until done, never again after that.
template <class T>
concept PollableOperation = requires(T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

}  // namespace engine
