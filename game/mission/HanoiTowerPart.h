// A disc of the tower puzzle: while dragged it leaves its column's layout; dropped, it asks the
// owning lock where it lands, then takes part in the layout again. Without a lock it just returns
// to its column.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/mission/DragBase.h"

class HanoiTowerLockLink;

class HanoiTowerPart : public DragBase {
    KEYHOLE_COMPONENT(HanoiTowerPart)

public:
    void Init() override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

    // ---- set in the template ----
    int m_ColIndex = 0;                     // the column it stands on
    int m_Key = 0;                          // its identity
    engine::Ref<engine::Component> m_Lock;  // the tower lock; none: no reports
    engine::Ref<engine::Image> m_Trigger;   // its own image (taken in Init)

private:
    engine::Ref<engine::LayoutElement> m_LayoutElement;
};
