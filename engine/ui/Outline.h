// Outline effect: the Graphic on the same object is drawn four more times behind itself,
// shifted by the effect distance in each diagonal, in the effect colour (alpha follows the graphic).
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Outline : public Component {
    KEYHOLE_COMPONENT(Outline)

public:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vec2 m_EffectDistance{1.f, -1.f};
};

}  // namespace engine
