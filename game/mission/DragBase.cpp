// See DragBase.h.
#include "game/mission/DragBase.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

KEYHOLE_REGISTER(DragBase) {
    type.Field("m_Max", &DragBase::m_Max);
    type.Field("m_Min", &DragBase::m_Min);
}

void DragBase::OnCreate() {
    if (!m_Init)
        Init();
}

void DragBase::Init() {
    // The canvas is world space here, so pointer positions need no camera.
    m_Init = true;
}

engine::RectTransform* DragBase::m_parent() const {
    engine::SceneObject* parent = Owner().Parent();
    return parent ? &parent->Rect() : nullptr;
}

engine::Vec2 DragBase::PointerInParent(engine::Vec2 canvasPoint) const {
    engine::RectTransform* parent = m_parent();
    return parent ? parent->WorldToLocal(canvasPoint) : canvasPoint;
}

void DragBase::OnBeginDrag(const engine::PointerEventData& eventData) {
    // The grip is where the finger pressed, not where it passed the drag threshold, so the part
    // travels exactly as far as the finger.
    m_Offset = Rect().AnchoredPosition() - PointerInParent(eventData.pressPosition);
}

void DragBase::OnDrag(const engine::PointerEventData& eventData) {
    m_NowPos = ClampToBounds(PointerInParent(eventData.position) + m_Offset);
    Rect().SetAnchoredPosition(m_NowPos);
}

engine::Vec2 DragBase::ClampToBounds(engine::Vec2 p) const {
    // A bound pair the wrong way round (a picture smaller than its mask) pins the axis to its middle.
    auto clampAxis = [](float v, float lo, float hi) {
        return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f;
    };
    return {clampAxis(p.x, m_Min.x, m_Max.x), clampAxis(p.y, m_Min.y, m_Max.y)};
}

void DragBase::OnEndDrag(const engine::PointerEventData&) {}
