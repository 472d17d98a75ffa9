// Base of the layout groups: padding, child alignment and whether the group sets its
// children's sizes. Children are placed from the group's top-left corner (their anchors are set
// to it). Inactive children and children whose LayoutElement ignores layout are left alone.
#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

// Where the block of children sits when it is smaller than the group.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
Vec2 AnchorFraction(TextAnchor anchor);  // x 0 left .. 1 right, y 0 top .. 1 bottom

struct Padding {
    int m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component {
    KEYHOLE_COMPONENT(LayoutGroup)

public:
    // ---- layout ----
    virtual void SetLayout() = 0;            // place (and maybe size) the children
    virtual Vec2 PreferredSize() const = 0;  // the size that fits the children with padding
    std::vector<SceneObject*> LayoutChildren() const;

    Padding m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = false;
    bool m_ChildForceExpandHeight = false;

protected:
    // Puts a child's top-left corner at (x, y) below/right of the group's top-left, with size `size`.
    void PlaceChild(SceneObject& child, Vec2 topLeftOffset, Vec2 size) const;
};

}  // namespace engine
