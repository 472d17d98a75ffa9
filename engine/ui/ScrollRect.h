// A scroll view: drags move the content inside the viewport, horizontally and/or vertically,
// unrestricted, clamped at the edges, or elastic (pulled back after the drag). Without a drag
// the content keeps moving with inertia. Content and viewport are scene objects; the viewport
// defaults to this object. Updates every frame (a content moved by code or a tween is kept in limits too).
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
    KEYHOLE_COMPONENT(ScrollRect)

public:
    ScrollRect();

    // ---- content position ----
    Vec2 GetContentPosition() const;         // the content's anchored position
    void SetContentPosition(Vec2 position);  // as given (no clamping until the next frame)
    Vec2 GetNormalizedPosition() const;      // 0..1 per axis; y 1 = top, 0 = bottom
    void SetNormalizedPosition(Vec2 normalized);
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    Vec2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }
    Vec2 CalculateOffset(Vec2 delta) const;  // how far the content (moved by delta) is outside its limits

    // ---- pointer events ----
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

    Ref<SceneObject> m_Content;
    Ref<SceneObject> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    SceneObject* ViewportObject() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in viewport space, grown to the view size around the content's pivot

    bool m_Dragging = false;
    Vec2 m_PointerStart;
    Vec2 m_ContentStart;
    Vec2 m_Velocity;
    Vec2 m_PrevPosition;
};

}  // namespace engine
