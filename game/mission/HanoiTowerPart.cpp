// See HanoiTowerPart.h.
#include "game/mission/HanoiTowerPart.h"

#include "engine/scene/SceneObject.h"
#include "game/mission/HanoiTowerLockLink.h"

// Adds layout handling and a report to the lock around DragBase's dragging. Between press and
// release the disc is outside its column's layout, and the lock is consulted before it rejoins.
KEYHOLE_REGISTER(HanoiTowerPart) {
    type.Base<DragBase>();
    type.Field("m_ColIndex", &HanoiTowerPart::m_ColIndex);
    type.Field("m_Key", &HanoiTowerPart::m_Key);
    type.Field("m_Lock", &HanoiTowerPart::m_Lock);
}

void HanoiTowerPart::Init() {
    // Sets the flag that keeps OnCreate from running Init a second time.
    DragBase::Init();
    m_LayoutElement = GetComponent<engine::LayoutElement>();
    if (!m_LayoutElement)
        m_LayoutElement = Owner().AddComponent<engine::LayoutElement>();
    m_Trigger = GetComponent<engine::Image>();
}

void HanoiTowerPart::OnBeginDrag(const engine::PointerEventData& eventData) {
    DragBase::OnBeginDrag(eventData);
    // Otherwise the column's layout could move the disc back while it follows the pointer.
    if (m_LayoutElement)
        m_LayoutElement->m_IgnoreLayout = true;
}

void HanoiTowerPart::OnEndDrag(const engine::PointerEventData&) {
    engine::Component* lock = m_Lock.Get();
    // The field accepts any component; one without the link interface is treated like no lock.
    if (auto* link = lock ? dynamic_cast<HanoiTowerLockLink*>(lock) : nullptr)
        link->ChargeMove(*this);
    if (m_LayoutElement)
        m_LayoutElement->m_IgnoreLayout = false;
}
