// See RockerPart.h.
#include "game/mission/RockerPart.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/mission/RockerLockLink.h"

// Moves a knob between the cells of a grid by dragging. OnBeginDrag notes the resting position,
// OnDrag holds the knob to one axis, and OnEndDrag picks the cell, starts the move and tells the
// lock. The knob's image ignores the pointer from the start of a drag until the move completes, so
// a second drag cannot cut in. Init must come first, as it derives the threshold, speed and
// limits.
KEYHOLE_REGISTER(RockerPart) {
    type.Base<DragBase>();
    type.Field("m_Lock", &RockerPart::m_Lock);
    type.Field("m_RowCount", &RockerPart::m_RowCount);
    type.Field("m_ColCount", &RockerPart::m_ColCount);
    type.Field("m_OffsetDis", &RockerPart::m_OffsetDis);
    type.Field("m_NowRowIndex", &RockerPart::m_NowRowIndex);
    type.Field("m_NowColIndex", &RockerPart::m_NowColIndex);
}

void RockerPart::Init() {
    DragBase::Init();
    m_MinMoveDis = static_cast<float>(m_OffsetDis) * 15.f / 100.f;  // exactly 15 for 100
    // Crossing a whole cell takes half a second at any spacing: 100 units at 200 per second.
    m_MoveSpeed = static_cast<float>(m_OffsetDis) * 2.f;
    m_DefaultRowIndex = m_NowRowIndex;
    m_DefaultColIndex = m_NowColIndex;
    m_DefaultPos = Rect().AnchoredPosition();
    m_RegionPos = m_DefaultPos;
    m_Trigger = GetComponent<engine::Image>();
    CalculateMinMax();
}

void RockerPart::SetResting(bool resting) {
    if (m_Trigger)
        m_Trigger->SetRaycastTarget(resting);
}

// Opens the drag limits only towards cells that exist. At row 0, column 0 of a 3 x 3 grid, resting
// at (0, 0) with step 100, x may run from 0 to 100 and y from -100 to 0. Run it again after any
// change of cell or resting position.
void RockerPart::CalculateMinMax() {
    const float step = static_cast<float>(m_OffsetDis);
    m_Max = m_RegionPos;
    m_Min = m_RegionPos;
    if (m_NowColIndex < m_ColCount - 1)
        m_Max.x += step;
    if (m_NowColIndex > 0)
        m_Min.x -= step;
    if (m_NowRowIndex < m_RowCount - 1)
        m_Min.y -= step;  // the next row is lower on screen
    if (m_NowRowIndex > 0)
        m_Max.y += step;
}

void RockerPart::OnBeginDrag(const engine::PointerEventData& eventData) {
    DragBase::OnBeginDrag(eventData);
    m_RegionPos = Rect().AnchoredPosition();
    SetResting(false);
}

void RockerPart::OnDrag(const engine::PointerEventData& eventData) {
    DragBase::OnDrag(eventData);
    const engine::Vec2 d = m_NowPos - m_RegionPos;
    // Past the threshold the smaller offset is dropped, so (40, 10) becomes (40, 0). A tie keeps
    // y, which agrees with the choice in OnEndDrag.
    if (std::fabs(d.x) > m_MinMoveDis || std::fabs(d.y) > m_MinMoveDis) {
        if (std::fabs(d.x) <= std::fabs(d.y))
            m_NowPos.x = m_RegionPos.x;
        else
            m_NowPos.y = m_RegionPos.y;
    }
    Rect().SetAnchoredPosition(m_NowPos);
}

void RockerPart::OnEndDrag(const engine::PointerEventData&) {
    const engine::Vec2 d = m_NowPos - m_RegionPos;
    const bool horizontal = std::fabs(d.x) > std::fabs(d.y);
    const float a = horizontal ? std::fabs(d.x) : std::fabs(d.y);
    const float speed = m_MoveSpeed > 0.f ? m_MoveSpeed : 1.f;
    if (a < m_MinMoveDis) {
        m_Move = engine::ObjectTweens::MoveAnchored(Owner(), m_RegionPos, a / speed);
        m_Move.OnComplete([this] { SetResting(true); }).SetLifetime(*this);
        return;
    }
    const float step = static_cast<float>(m_OffsetDis);
    if (horizontal) {
        const int dir = d.x > 0.f ? 1 : -1;
        m_NowColIndex += dir;
        m_RegionPos.x += step * static_cast<float>(dir);
    } else {
        const int dir = d.y > 0.f ? 1 : -1;
        // Up is positive y but a lower row number: from row 1, an offset of +60 leads to row 0.
        m_NowRowIndex -= dir;
        m_RegionPos.y += step * static_cast<float>(dir);
    }
    // Only the rest of the way is timed: released at 60 of 100, the knob needs 40 / 200 = 0.2
    // seconds. The lower bound of 0 prevents a negative time.
    m_Move = engine::ObjectTweens::MoveAnchored(Owner(), m_RegionPos, std::fmax(0.f, step - a) / speed);
    m_Move.OnComplete([this] { SetResting(true); }).SetLifetime(*this);
    CalculateMinMax();
    // Reported last, so Cell() already names the destination; row 1, column 2 of three columns is
    // 5. A lock that replaces the completion action also drops the SetResting(true) set above.
    engine::Component* lock = m_Lock.Get();
    if (auto* link = lock ? dynamic_cast<RockerLockLink*>(lock) : nullptr)
        link->AddMyKey(Cell(), m_Move);
}

void RockerPart::ResetRocker() {
    // The running move is stopped first, or it would keep shifting the knob after the reset.
    // Pointer input is then restored directly instead of relying on that move's completion action.
    m_Move.Kill();
    SetResting(true);
    m_NowRowIndex = m_DefaultRowIndex;
    m_NowColIndex = m_DefaultColIndex;
    Rect().SetAnchoredPosition(m_DefaultPos);
    m_RegionPos = m_DefaultPos;
    CalculateMinMax();
}
