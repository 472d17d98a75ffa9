// Builds a spider's walk for the chapter 5 spider close-ups: moves in anchored coordinates with
// linear ease, instant turns to an absolute angle about z, pauses. The sequence is kept after it
// ends so a later click can replay it.
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"

class SpiderPath {
public:
    explicit SpiderPath(engine::SceneObject& spider);

    SpiderPath& X(float x, float seconds);
    SpiderPath& Y(float y, float seconds);
    SpiderPath& To(engine::Vec2 to, float seconds);
    SpiderPath& Turn(float degrees);  // absolute, at once
    SpiderPath& Pause(float seconds);
    SpiderPath& Spin(engine::SceneObject& object, float degrees, float seconds);  // beyond 360, linear
    engine::Sequence Finish();

private:
    SpiderPath& Add(engine::Tween tween);

    engine::SceneObject& m_Spider;
    engine::Sequence m_Sequence;
};
