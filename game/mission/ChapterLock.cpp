// Restore-stage records and their reflection tables; see ChapterLock.h.
#include "game/mission/ChapterLock.h"

#include "game/mission/ChapterLocks.h"
#include "game/mission/ChapterOperationDatas.h"
#include "game/mission/OperationBase.h"

// Exposes the three records' fields by name, so templates can fill them, and applies one lock to
// its image.
KEYHOLE_RECORD(ChapterLock) {
    type.Field("m_Trigger", &ChapterLock::m_Trigger);
    type.Field("m_RayCast", &ChapterLock::m_RayCast);
    type.Field("m_Color", &ChapterLock::m_Color);
}

KEYHOLE_RECORD(ChapterLocks) {
    type.Field("m_Locks", &ChapterLocks::m_Locks);
}

KEYHOLE_RECORD(ChapterOperationDatas) {
    type.Field("m_ChapterOperationDatas", &ChapterOperationDatas::m_ChapterOperationDatas);
}

void ChapterLock::Init() {
    engine::Image* image = m_Trigger.Get();
    if (!image)
        return;
    // A lock left at its defaults (no clicks, white with alpha 0) turns its image fully
    // transparent and lets presses through.
    image->SetRaycastTarget(m_RayCast);
    image->SetColor(m_Color);
}
