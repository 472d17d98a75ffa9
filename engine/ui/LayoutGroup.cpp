// Shared layout group helpers; see LayoutGroup.h.
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// Gives layout groups their shared tools: which children take part, where a block is aligned, and
// how a child is put in place. Offsets count right and down from the group's top-left corner. The
// alignment value is read as a 3x3 grid, column from the remainder and row from the quotient, so
// MiddleRight (5) gives (1, 0.5).
Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

std::vector<SceneObject*> LayoutGroup::LayoutChildren() const {
    std::vector<SceneObject*> out;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        SceneObject* c = Owner().Child(i);
        if (!c->ActiveSelf() || c->IsDestroying())
            continue;
        // A disabled LayoutElement does not exclude its child.
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->Enabled() && e->m_IgnoreLayout)
            continue;
        out.push_back(c);
    }
    return out;
}

void LayoutGroup::PlaceChild(SceneObject& child, Vec2 offset, Vec2 size) const {
    RectTransform& r = child.Rect();
    // Anchoring to the group's top-left makes size delta the size and keeps the maths local.
    if (r.AnchorMin() != Vec2{0, 1} || r.AnchorMax() != Vec2{0, 1})
        r.SetAnchors({0, 1}, {0, 1});
    // Values are compared first so that an unchanged layout calls no setters.
    if (r.SizeDelta() != size)
        r.SetSizeDelta(size);
    const Vec2 pivot = r.Pivot();
    // The position refers to the pivot and y points up, hence the minus sign. Offset (10, 20),
    // size 100x50 and a central pivot give (60, -45).
    const Vec2 pos{offset.x + size.x * pivot.x, -(offset.y + size.y * (1.f - pivot.y))};
    if (r.AnchoredPosition() != pos)
        r.SetAnchoredPosition(pos);
}

// Names are listed in the order of the enum's values.
KEYHOLE_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

KEYHOLE_RECORD(Padding) {
    type.Field("m_Left", &Padding::m_Left);
    type.Field("m_Right", &Padding::m_Right);
    type.Field("m_Top", &Padding::m_Top);
    type.Field("m_Bottom", &Padding::m_Bottom);
}

KEYHOLE_REGISTER(LayoutGroup) {
    type.Field("m_Padding", &LayoutGroup::m_Padding);
    type.Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
    type.Field("m_ChildControlWidth", &LayoutGroup::m_ChildControlWidth);
    type.Field("m_ChildControlHeight", &LayoutGroup::m_ChildControlHeight);
    type.Field("m_ChildForceExpandWidth", &LayoutGroup::m_ChildForceExpandWidth);
    type.Field("m_ChildForceExpandHeight", &LayoutGroup::m_ChildForceExpandHeight);
}

}  // namespace engine
