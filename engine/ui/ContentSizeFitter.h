// Sizes its own rectangle to the preferred size of what it holds (a layout group's children
// or a text), per axis. Used for scroll contents that grow with their items.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/scene/Component.h"

namespace engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

class ContentSizeFitter : public Component {
    KEYHOLE_COMPONENT(ContentSizeFitter)

public:
    void Fit();

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace engine
