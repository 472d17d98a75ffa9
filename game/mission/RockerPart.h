// The joystick knob: it rests on a cell of a grid, can be dragged at most one cell towards each
// existing neighbour, locked to one axis once the drag passes 15 % of a cell, and on release
// either springs back (too short) or moves one cell and reports the cell (columns x row + column)
// to the owning lock. Rows count down the screen, columns to the right. Without a lock the knob
// moves on its own and reports nothing.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/mission/DragBase.h"

class RockerPart : public DragBase {
    KEYHOLE_COMPONENT(RockerPart)

public:
    void Init() override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    void ResetRocker();  // back to the start cell at once
    void CalculateMinMax();
    int Cell() const { return m_ColCount * m_NowRowIndex + m_NowColIndex; }

    // ---- set in the template ----
    engine::Ref<engine::Component> m_Lock;  // the joystick lock; none: no reports
    int m_RowCount = 3;
    int m_ColCount = 3;
    int m_OffsetDis = 100;  // distance between neighbouring cells
    int m_NowRowIndex = 1;
    int m_NowColIndex = 1;
    engine::Ref<engine::Image> m_Trigger;  // its own image (taken in Init)

protected:
    engine::Vec2 m_DefaultPos;

private:
    void SetResting(bool resting);

    float m_MinMoveDis = 0.f;
    float m_MoveSpeed = 0.f;
    int m_DefaultRowIndex = 0;
    int m_DefaultColIndex = 0;
    engine::Vec2 m_RegionPos;
    engine::Tween m_Move;
};
