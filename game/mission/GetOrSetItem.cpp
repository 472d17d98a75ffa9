// See GetOrSetItem.h.
#include "game/mission/GetOrSetItem.h"

#include "game/core/CoroutineManager.h"
#include "game/data/GameDataManager.h"

KEYHOLE_REGISTER(GetOrSetItem) {
    type.Base<ImageOperation>();
    type.Field("m_GetItemName", &GetOrSetItem::m_GetItemName);
    type.Field("m_DelayStart", &GetOrSetItem::m_DelayStart);
}

void GetOrSetItem::Init() {
    if (GetValue() == 1)
        ForwardEndState();
}

void GetOrSetItem::Click() {
    // A second click during the delay would give the items again and restart the "Pre" animation.
    if (m_ChangePending)
        return;
    if (!PassNeedItem())
        return;
    for (const std::string& name : m_GetItemName) GiveItem(name);
    GameDataManager::SaveOperationData(m_OperationName);
    if (m_DelayStart <= 0.f) {
        ForwardChange(m_OperationName);
        return;
    }
    engine::Ref<GetOrSetItem> self(this);
    if (CoroutineManager* routines = CoroutineManager::Instance()) {
        m_ChangePending = true;
        routines->DelayStart(m_DelayStart, [self] {
            if (GetOrSetItem* op = self.Get()) {
                op->m_ChangePending = false;
                op->ForwardChange(op->m_OperationName);
            }
        });
    } else {
        ForwardChange(m_OperationName);  // no deferred-call host: change now rather than never
    }
    CallHook("Pre" + m_OperationName);
}
