// Row / column placement; see LinearLayoutGroup.h.
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Axis 0 = along the group, 1 = across it.
float Along(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Across(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

// Child lengths add up along the group, while across it only the largest child counts. Nothing is
// placed here; SetLayout does that.
Vec2 LinearLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float along = 0.f, across = 0.f;
    for (SceneObject* c : children) {
        const Vec2 s = LayoutRebuilder::PreferredSize(*c);
        const Vec2 own = c->Rect().Size();
        // The flags are named by width and height, so a column takes its main axis from the height
        // flag and a row from the width flag. An uncontrolled axis counts the child's current
        // size, which SetLayout keeps as well.
        const bool controlAlong = m_Vertical ? m_ChildControlHeight : m_ChildControlWidth;
        const bool controlAcross = m_Vertical ? m_ChildControlWidth : m_ChildControlHeight;
        along += controlAlong ? Along(s, m_Vertical) : Along(own, m_Vertical);
        across = std::max(across, controlAcross ? Across(s, m_Vertical) : Across(own, m_Vertical));
    }
    // An empty group must skip this: size() is unsigned, so size() - 1 would wrap to a huge count.
    if (!children.empty())
        along += m_Spacing * static_cast<float>(children.size() - 1);
    const float padX = static_cast<float>(m_Padding.m_Left + m_Padding.m_Right);
    const float padY = static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom);
    return m_Vertical ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

// Works in two passes, sizes first and places second, because the starting position depends on the
// sum of all sizes.
void LinearLayoutGroup::SetLayout() {
    const auto children = LayoutChildren();
    if (children.empty())
        return;
    const Vec2 size = Rect().Size();
    const Vec2 inner{size.x - static_cast<float>(m_Padding.m_Left + m_Padding.m_Right),
                     size.y - static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom)};
    const bool controlAlong = m_Vertical ? m_ChildControlHeight : m_ChildControlWidth;
    const bool controlAcross = m_Vertical ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expandAlong = m_Vertical ? m_ChildForceExpandHeight : m_ChildForceExpandWidth;
    const bool expandAcross = m_Vertical ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;

    std::vector<Vec2> sizes;  // (along, across) per child
    float total = 0.f;
    for (SceneObject* c : children) {
        const Vec2 pref = LayoutRebuilder::PreferredSize(*c);
        const Vec2 own = c->Rect().Size();
        float a = controlAlong ? Along(pref, m_Vertical) : Along(own, m_Vertical);
        float b = controlAcross ? Across(pref, m_Vertical) : Across(own, m_Vertical);
        // Stretches the child over the whole inner extent, but only on an axis the group controls;
        // the expand flag alone changes nothing.
        if (controlAcross && expandAcross)
            b = Across(inner, m_Vertical);
        // x is the length along the group and y the one across, for rows and columns alike; they
        // are swapped back for PlaceChild.
        sizes.push_back({a, b});
        total += a;
    }
    const float spacingTotal = m_Spacing * static_cast<float>(children.size() - 1);
    const float free = Along(inner, m_Vertical) - total - spacingTotal;
    // Three controlled children of 50 with spacing 5 in an inner 280 leave 120 free, so each grows
    // by 40 to 90. With negative free space none shrinks and the children run past the end.
    if (controlAlong && expandAlong && free > 0.f) {
        for (Vec2& s : sizes) s.x += free / static_cast<float>(sizes.size());
        total += free;
    }
    const Vec2 align = AnchorFraction(m_ChildAlignment);
    const float block = total + spacingTotal;
    const float alignAlong = m_Vertical ? align.y : align.x;
    const float alignAcross = m_Vertical ? align.x : align.y;
    // Without expansion the same three make a block of 160, and a fraction of 0.5 starts it at 60.
    // The max keeps an overfull group starting at the padding.
    float pos = std::max(0.f, Along(inner, m_Vertical) - block) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float a = sizes[i].x, b = sizes[i].y;
        // Not clamped, unlike the position along: a child of 140 in an inner 100 at fraction 0.5
        // gets -20 and sticks out equally on both sides.
        const float across = (Across(inner, m_Vertical) - b) * alignAcross;
        const Vec2 offset = m_Vertical ? Vec2{static_cast<float>(m_Padding.m_Left) + across,
                                              static_cast<float>(m_Padding.m_Top) + pos}
                                       : Vec2{static_cast<float>(m_Padding.m_Left) + pos,
                                              static_cast<float>(m_Padding.m_Top) + across};
        PlaceChild(*children[i], offset, m_Vertical ? Vec2{b, a} : Vec2{a, b});
        pos += a + m_Spacing;
    }
}

KEYHOLE_REGISTER(LinearLayoutGroup) {
    type.Base<LayoutGroup>();
    type.Field("m_Spacing", &LinearLayoutGroup::m_Spacing);
}

}  // namespace engine
