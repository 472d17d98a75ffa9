// Per-child layout settings read by layout groups: leave the child alone (ignore layout)
// or give it preferred sizes. Values below 0 mean "not set".
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
    KEYHOLE_COMPONENT(LayoutElement)

public:
    bool m_IgnoreLayout = false;
    float m_PreferredWidth = -1.f;
    float m_PreferredHeight = -1.f;
};

}  // namespace engine
