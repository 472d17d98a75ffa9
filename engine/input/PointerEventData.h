// What a pointer handler is told: positions in canvas units (origin at the canvas centre, y up),
// the objects taking part in the gesture, and whether it still counts as a click.
// Mouse is pointer -1; touch fingers use their finger index (0, 1, ...).
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;
    Vec2 position;                           // now
    Vec2 pressPosition;                      // where the press began
    Vec2 delta;                              // since the previous sample of this pointer
    Ref<SceneObject> pointerCurrentRaycast;  // the front-most object under the pointer now
    Ref<SceneObject> rawPointerPress;        // the front-most object under the press
    Ref<SceneObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<SceneObject> pointerDrag;            // the object receiving drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a potential-drag handler may turn it off to drag at once
    int clickCount = 0;
};

}  // namespace engine
