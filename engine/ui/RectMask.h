// Clips the drawing and the pointer hits of everything below its object to the object's
// rectangle (its axis-aligned bounds when rotated). The object's own graphic is not clipped.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {
    KEYHOLE_COMPONENT(RectMask)

public:
};

}  // namespace engine
