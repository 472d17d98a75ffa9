// Sequence handles.
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

namespace {
// Forwards the building calls of a sequence handle to its shared core, where the pieces are placed
// in time. The cast is unchecked and relies on the handle's core having been made by Create. Each
// building call does nothing on an empty handle and returns the handle, so chains work either way.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

// The core is launched while still empty; pieces are added to it afterwards.
Sequence Sequence::Create() {
    Tween launched = Tween::Launch(std::make_shared<detail::SequenceCore>());
    return Sequence(launched.Core());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (m_Core)
        AsSequence(m_Core)->InsertTween(AsSequence(m_Core)->AppendTime(), tween.Core());
    return *this;
}

// Uses the time of the last piece instead of the append time, so the order of calls matters.
Sequence& Sequence::Join(const Tween& tween) {
    if (m_Core)
        AsSequence(m_Core)->InsertTween(AsSequence(m_Core)->LastPieceTime(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (m_Core)
        AsSequence(m_Core)->InsertTween(at, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (m_Core)
        AsSequence(m_Core)->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (m_Core)
        AsSequence(m_Core)->InsertCallback(AsSequence(m_Core)->AppendTime(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (m_Core)
        AsSequence(m_Core)->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
