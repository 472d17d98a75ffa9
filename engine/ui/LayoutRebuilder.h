// Runs layout for a subtree: first content size fitters bottom-up (a size that follows the
// children), then layout groups top-down (parents place children before those place theirs).
// Also answers the preferred size of any object, as layout groups and fitters see it.
#pragma once

#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

class LayoutRebuilder {
public:
    static void Rebuild(SceneObject& root);
    // LayoutElement values, else a layout group's or a text's preferred size, else its current size.
    static Vec2 PreferredSize(const SceneObject& object);
};

}  // namespace engine
