// Children in one row or one column with spacing; the shared body of the horizontal and
// vertical layout groups. Without size control each child keeps its own size.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
    KEYHOLE_COMPONENT(LinearLayoutGroup)

public:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

    void SetLayout() override;
    Vec2 PreferredSize() const override;

    float m_Spacing = 0.f;

private:
    bool m_Vertical;
};

}  // namespace engine
