// Base of the pieces moved by dragging (jigsaw pieces, tower discs, the joystick knob, the
// magnifier lens, the broom): the element follows the pointer, keeping the point it was gripped
// at under the finger, with its anchored position clamped to [m_Min, m_Max] per axis. Pointer
// positions are taken in the parent's coordinates. Init runs once when created, unless it ran.
#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/RectTransform.h"

class DragBase : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
    KEYHOLE_COMPONENT(DragBase)

public:
    virtual void Init();
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

    engine::RectTransform& m_trans() const { return Rect(); }
    engine::RectTransform* m_parent() const;  // none for a scene root
    engine::Vec2 NowPos() const { return m_NowPos; }
    // A point inside [m_Min, m_Max] per axis; a bound pair the wrong way round pins to its middle.
    engine::Vec2 ClampToBounds(engine::Vec2 p) const;

    // ---- set in the template ----
    engine::Vec2 m_Max{9999.f, 9999.f};
    engine::Vec2 m_Min{-9999.f, -9999.f};

protected:
    void OnCreate() override;
    engine::Vec2 PointerInParent(engine::Vec2 canvasPoint) const;

    engine::Vec2 m_NowPos;
    engine::Vec2 m_Offset;

private:
    bool m_Init = false;
};
