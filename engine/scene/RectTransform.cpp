// Rectangle geometry; see RectTransform.h.
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// A root rectangle (no parent) measures itself against a zero-size parent at the origin.
Rect ParentRect(const SceneObject& owner) {
    // LocalRect() needs the parent's Size(), which calls back here for the grandparent, so the
    // look-up climbs to the root.
    if (const SceneObject* parent = owner.Parent())
        return parent->Rect().LocalRect();
    return {};
}
}  // namespace

void RectTransform::Stretch() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
    Changed();
}

Vec2 RectTransform::Size() const {
    const Rect parent = ParentRect(m_Owner);
    return {parent.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
            parent.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
}

// Solves the Size() formula for the delta: a width of 110 over an anchor span of 100 stores 10.
// The delta is fixed against the parent's present size, so with spread anchors a later parent
// resize changes this size again.
void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ParentRect(m_Owner);
    m_SizeDelta = {size.x - parent.width * (m_AnchorMax.x - m_AnchorMin.x),
                   size.y - parent.height * (m_AnchorMax.y - m_AnchorMin.y)};
    Changed();
}

// The pivot is a fraction of the size, so a width of 100 with pivot 0.5 starts at x = -50.
Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    const Rect parent = ParentRect(m_Owner);
    // The anchor reference point sits between the anchors, weighted by the pivot.
    const Vec2 anchorMin{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    // A parent 200 wide with a centred pivot starts at -100, so anchors 0.25 and 0.75 land at -50
    // and 50. A pivot of 0.5 then puts the reference at 0.
    const Vec2 anchorMax{parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y};
    const Vec2 reference{anchorMin.x + (anchorMax.x - anchorMin.x) * m_Pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * m_Pivot.y};
    return reference + m_AnchoredPosition;
}

Affine2 RectTransform::LocalMatrix() const {
    return Affine2::TRS(LocalPosition(), m_Rotation, m_LocalScale);
}

Affine2 RectTransform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Each ancestor's matrix multiplies from the left, because the right-hand operand is applied
    // first: own space, then parent, then upwards.
    for (const SceneObject* p = m_Owner.Parent(); p != nullptr; p = p->Parent())
        m = p->Rect().LocalMatrix() * m;
    return m;
}

Vec2 RectTransform::WorldPosition() const {
    return WorldMatrix().Apply({0, 0});
}

void RectTransform::SetWorldPosition(Vec2 world) {
    Vec2 inParent = world;
    if (const SceneObject* parent = m_Owner.Parent())
        inParent = parent->Rect().WorldMatrix().Inverse().Apply(world);
    // LocalPosition() already includes the old anchored position, so adding the difference leaves
    // anchors and pivot alone. A pivot at x = 10 that must reach 25 shifts the anchored position
    // by 15.
    m_AnchoredPosition += inParent - LocalPosition();
    Changed();
}

// Adds angles only; scale is ignored and the sum is not wrapped to 0..360.
float RectTransform::WorldRotation() const {
    float r = m_Rotation;
    for (const SceneObject* p = m_Owner.Parent(); p != nullptr; p = p->Parent())
        r += p->Rect().LocalRotation();
    return r;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Affine2 m = WorldMatrix();
    const Rect r = LocalRect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    return WorldMatrix().Inverse().Apply(world);
}
Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    return WorldMatrix().Apply(local);
}
// Testing in own space lets a plain rectangle check handle rotation and scale; the edges count as
// inside.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    return LocalRect().Contains(WorldToLocal(world));
}

}  // namespace engine
