// See GetSetItem.h.
#include "game/mission/GetSetItem.h"

#include "game/bag/Window_Bag.h"
#include "game/ui/UIRoot.h"

// Swaps one item between the slot and the bag, with the stored value as the slot's only state.
// Init replays the forward change when that value is 1; each click then takes, puts or shows a
// hint.
KEYHOLE_REGISTER(GetSetItem) {
    type.Base<ImageOperation>();
    type.Field("m_ItemName", &GetSetItem::m_ItemName);
    type.Field("m_FirsetGet", &GetSetItem::m_FirsetGet);
}

void GetSetItem::Init() {
    m_Bag = Bag();
    if (GetValue() == 1)
        ForwardEndState();
}

void GetSetItem::Click() {
    if (!m_Bag)
        m_Bag = Bag();  // a slot clicked before any restore still finds the bag
    Window_Bag* bag = m_Bag.Get();
    const int v = GetValue();
    // Can be true only with a bag, so the branches below that use up the item need no null test of
    // their own.
    const bool selected = bag && bag->IsSelect(m_NeedItemName);
    // A slot that starts full reads value 1 as emptied: at 0 a click gives the item and stores 1,
    // and a click with the needed item selected uses it up and stores 0. Otherwise 1 means filled.
    if (m_FirsetGet && v != 1) {
        GiveItem(m_ItemName);
        SetValue(1);
        ForwardChange(m_OperationName + "1");
    } else if (m_FirsetGet && v == 1 && selected) {
        bag->UseItem(true);
        SetValue(0);
        ReverseChange(m_OperationName + "0");
    } else if (!m_FirsetGet && v == 1) {
        GiveItem(m_ItemName);
        SetValue(0);
        ReverseChange(m_OperationName + "0");
    } else if (!m_FirsetGet && v != 1 && selected) {
        bag->UseItem(true);
        SetValue(1);
        ForwardChange(m_OperationName + "1");
    } else if (!m_FloatingTextId.empty() && UIRoot::Instance) {
        // Reached only when the slot is waiting for an item and the needed one is not selected.
        UIRoot::Instance->ShowTop(m_FloatingTextId);
    }
}
