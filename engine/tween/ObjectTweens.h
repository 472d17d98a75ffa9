// Tween shortcuts for a scene object's rectangle. Each tween's target (for Tween::KillAll and
// friends) is the scene object, and it stops quietly when the object is destroyed.
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

class ObjectTweens {
public:
    // ---- position ----
    static Tween MoveAnchored(SceneObject& object, Vec2 to, float duration);
    static Tween MoveAnchoredX(SceneObject& object, float x, float duration);
    static Tween MoveAnchoredY(SceneObject& object, float y, float duration);
    static Tween MoveWorld(SceneObject& object, Vec2 to, float duration);  // canvas space

    // ---- scale, rotation, size ----
    static Tween Scale(SceneObject& object, Vec2 to, float duration);
    static Tween Scale(SceneObject& object, float to, float duration) {
        return Scale(object, Vec2{to, to}, duration);
    }
    // Degrees about z. Shortest: to the angle the short way; Beyond360: to the literal angle
    // (-360 from 0 is a full turn, kept as -360); Add: by `degrees` from the current angle.
    static Tween Rotate(SceneObject& object, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Resize(SceneObject& object, Vec2 sizeDelta, float duration);

    // ---- shakes (back at the start when done; linear unless eased otherwise) ----
    static Tween ShakeRotation(SceneObject& object, float duration, float strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeAnchored(SceneObject& object, float duration, Vec2 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
};

}  // namespace engine
