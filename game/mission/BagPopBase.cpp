// See BagPopBase.h.
#include "game/mission/BagPopBase.h"

#include "game/bag/Window_Bag.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"

// Ties a popup's lifetime to its bag item. Init takes the item name and starts the operations;
// Close lets ChargeDelete judge them, then either releases the item in the bag or removes both
// item and popup.
KEYHOLE_REGISTER(BagPopBase) {
    type.Base<PopBase>();
    type.Property("m_BagItemName", &BagPopBase::GetBagItemName, &BagPopBase::SetBagItemName);
    type.Field("m_Operations", &BagPopBase::m_Operations);
}

void BagPopBase::Init(const std::vector<std::string>& paramter) {
    PopBase::Init(paramter);
    // Without a parameter, the name set earlier is kept.
    if (!paramter.empty())
        m_BagItemName = paramter.front();
    for (const auto& op : m_Operations) {
        if (OperationBase* operation = op.Get())
            operation->Init();
    }
}

void BagPopBase::ChargeDelete() {
    // With no operations the loop below would find nothing undone and mark the popup for deletion,
    // so that decision is left to subclasses.
    if (m_Operations.empty())
        return;
    for (const auto& op : m_Operations) {
        const OperationBase* operation = op.Get();
        // An operation whose reference is empty counts as not done.
        if (!operation || operation->GetValue() != 1)
            return;
    }
    m_IsDelete = true;
}

void BagPopBase::Close() {
    PopBase::Close();
    ChargeDelete();
    if (m_BagItemName.empty())
        return;
    Window_Bag* bag = OperationBase::Bag();
    if (!m_IsDelete) {
        if (bag)
            bag->CloseBagPop(m_BagItemName);
        return;
    }
    const std::string name = m_BagItemName;  // this object goes with DestroyBagPop
    if (bag)
        bag->DeleteItem(name);
    if (MissionManager* missions = MissionManager::Existing())
        missions->DestroyBagPop(name);
}
