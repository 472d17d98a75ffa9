// Pointer hits on the UI: every object under a canvas point whose enabled Graphic catches
// hits, front to back (reverse drawing order), skipping inactive objects and points clipped
// by a RectMask above them. Installed as the event system's default raycaster.
#pragma once

#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class SceneObject;

std::vector<SceneObject*> RaycastAll(Vec2 canvasPoint);  // all enabled canvases
std::vector<SceneObject*> RaycastAll(const Canvas& canvas, Vec2 canvasPoint);

}  // namespace engine
