// A tween made of other tweens and callbacks placed on one timeline. Pieces must be new tweens
// (not yet started, in no other sequence) and are added before the sequence's first frame; the
// sequence then drives them (their own control calls are ignored). A piece's delay becomes its
// offset; an endless piece plays one loop. Callbacks fire when crossed playing forwards.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // ---- building ----
    Sequence& Append(const Tween& tween);            // after everything so far
    Sequence& Join(const Tween& tween);              // at the same time as the last piece added
    Sequence& Insert(float at, const Tween& tween);  // at a time from the start
    Sequence& AppendInterval(float seconds);         // an empty stretch at the end
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
