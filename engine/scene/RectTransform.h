// The rectangle every scene object carries: anchors into the parent's rectangle,
// pivot, anchored position, size delta, scale and z rotation (degrees).
// World space is canvas space: canvas units, origin at the canvas centre, y up.
#pragma once

#include <array>

#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // x,y = lower-left corner
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : m_Owner(owner) {}

    // ---- layout values ----
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    Vec2 LocalScale() const { return m_LocalScale; }
    float LocalRotation() const { return m_Rotation; }  // degrees about z, counter-clockwise
    void SetAnchorMin(Vec2 v) {
        m_AnchorMin = v;
        Changed();
    }
    void SetAnchorMax(Vec2 v) {
        m_AnchorMax = v;
        Changed();
    }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
        Changed();
    }
    void SetPivot(Vec2 v) {
        m_Pivot = v;
        Changed();
    }
    void SetAnchoredPosition(Vec2 v) {
        m_AnchoredPosition = v;
        Changed();
    }
    void SetSizeDelta(Vec2 v) {
        m_SizeDelta = v;
        Changed();
    }
    void SetLocalScale(Vec2 v) {
        m_LocalScale = v;
        Changed();
    }
    void SetLocalRotation(float degrees) {
        m_Rotation = degrees;
        Changed();
    }
    void Stretch();  // anchors 0..1, size delta 0: fill the parent

    // ---- derived geometry ----
    Vec2 Size() const;                         // the rectangle's own size after anchors
    void SetSize(Vec2 size);                   // adjusts size delta so Size() == size
    Rect LocalRect() const;                    // in own space, pivot at the origin
    Vec2 LocalPosition() const;                // pivot position in the parent's space
    Affine2 LocalMatrix() const;               // own space -> parent's space
    Affine2 WorldMatrix() const;               // own space -> canvas space
    Vec2 WorldPosition() const;                // the pivot in canvas space
    void SetWorldPosition(Vec2 world);         // moves the anchored position to put the pivot there
    float WorldRotation() const;               // sum of rotations up the tree
    std::array<Vec2, 4> WorldCorners() const;  // bottom-left, top-left, top-right, bottom-right
    Vec2 WorldToLocal(Vec2 world) const;
    Vec2 LocalToWorld(Vec2 local) const;
    bool ContainsWorldPoint(Vec2 world) const;

    // A counter bumped by every change here; renderers and layout compare it to skip work.
    unsigned Version() const { return m_Version; }

private:
    void Changed() { ++m_Version; }

    SceneObject& m_Owner;
    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{};
    Vec2 m_SizeDelta{100.f, 100.f};
    Vec2 m_LocalScale{1.f, 1.f};
    float m_Rotation = 0.f;
    unsigned m_Version = 0;
};

}  // namespace engine
