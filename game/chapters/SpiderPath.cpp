// See SpiderPath.h.
#include "game/chapters/SpiderPath.h"

#include "engine/tween/ObjectTweens.h"

// Collects tweens into one sequence, each step starting when the one before it ends. The step
// methods return the builder so that calls can be chained, and Finish hands over the sequence.
// Auto-kill is off because the caller restarts the sequence later, and its lifetime is tied to the
// spider it moves.
SpiderPath::SpiderPath(engine::SceneObject& spider)
    : m_Spider(spider), m_Sequence(engine::Sequence::Create()) {
    m_Sequence.SetAutoKill(false);
    m_Sequence.SetLifetime(spider);
}

// Every tween passes through here, which gives moves and spins alike a constant speed.
SpiderPath& SpiderPath::Add(engine::Tween tween) {
    tween.SetEase(engine::Ease::Linear);
    m_Sequence.Append(tween);
    return *this;
}

SpiderPath& SpiderPath::X(float x, float seconds) {
    return Add(engine::ObjectTweens::MoveAnchoredX(m_Spider, x, seconds));
}

SpiderPath& SpiderPath::Y(float y, float seconds) {
    return Add(engine::ObjectTweens::MoveAnchoredY(m_Spider, y, seconds));
}

SpiderPath& SpiderPath::To(engine::Vec2 to, float seconds) {
    return Add(engine::ObjectTweens::MoveAnchored(m_Spider, to, seconds));
}

// A duration of 0 makes the turn a step of its own that takes no time from the walk.
SpiderPath& SpiderPath::Turn(float degrees) {
    return Add(engine::ObjectTweens::Rotate(m_Spider, degrees, 0.f));
}

SpiderPath& SpiderPath::Pause(float seconds) {
    m_Sequence.AppendInterval(seconds);
    return *this;
}

SpiderPath& SpiderPath::Spin(engine::SceneObject& object, float degrees, float seconds) {
    return Add(engine::ObjectTweens::Rotate(object, degrees, seconds, engine::RotateMode::Beyond360));
}

engine::Sequence SpiderPath::Finish() {
    return m_Sequence;
}
