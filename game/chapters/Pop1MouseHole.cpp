// See Pop1MouseHole.h.
#include "game/chapters/Pop1MouseHole.h"

#include "game/bag/Window_Bag.h"
#include "game/chat/Window_Chat.h"
#include "game/data/GameDataManager.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

// Runs a two-step puzzle on two saved operations, mirrored in m_SetMouseTrip and m_GetKey. Init
// restores the pictures from them, Btn_SetMouseTrip spends the trap item, Close swaps the bait for
// the key, and Btn_GetKey hands the key over. The swap waits for Close, so the key does not appear
// during the visit in which the trap was set.
KEYHOLE_REGISTER(Pop1MouseHole) {
    type.Base<PopBase>();
    type.Field("m_SetTrigger", &Pop1MouseHole::m_SetTrigger);
    type.Field("m_SetMouseTripImage", &Pop1MouseHole::m_SetMouseTripImage);
    type.Field("m_BrandImage", &Pop1MouseHole::m_BrandImage);
    type.Field("m_KeyImage", &Pop1MouseHole::m_KeyImage);
    type.Method("Btn_SetMouseTrip", &Pop1MouseHole::Btn_SetMouseTrip);
    type.Method("Btn_GetKey", &Pop1MouseHole::Btn_GetKey);
}

void Pop1MouseHole::Init(const std::vector<std::string>& paramters) {
    PopBase::Init(paramters);
    m_SetMouseTrip = GameDataManager::GetOpreationData("SetM1MouseTrap");
    m_GetKey = GameDataManager::GetOpreationData("GetM1Key");
    // With no trap set, the pictures stay as the template has them. With the trap set but the key
    // not taken, the code below goes on to show the key and remove the bait.
    if (!m_SetMouseTrip)
        return;
    if (m_SetMouseTripImage)
        Extension::Visiable(*m_SetMouseTripImage);
    if (m_SetTrigger)
        m_SetTrigger->SetRaycastTarget(false);
    if (m_GetKey)
        return;
    if (m_KeyImage)
        Extension::Visiable(*m_KeyImage, true);
    if (m_BrandImage)
        Extension::InVisiable(*m_BrandImage, false);
}

void Pop1MouseHole::Close() {
    PopBase::Close();
    // A key image that already takes clicks counts as laid out, so closing again does not repeat
    // the swap.
    if (!m_SetMouseTrip || m_GetKey || !m_KeyImage || m_KeyImage->GetRaycastTarget())
        return;
    Extension::Visiable(*m_KeyImage, true);
    if (m_BrandImage)
        Extension::InVisiable(*m_BrandImage, false);
}

void Pop1MouseHole::Btn_SetMouseTrip() {
    Window_Bag* bag = OperationBase::Bag();
    if (m_SetMouseTrip)
        return;
    if (!bag || !bag->IsSelect("M1MouseTrap")) {
        if (UIRoot::Instance)
            UIRoot::Instance->ShowTop("2020");
        return;
    }
    // The saved operation lets a later Init restore the trap; the member blocks a second click
    // during this visit.
    GameDataManager::SaveOperationData("SetM1MouseTrap");
    m_SetMouseTrip = true;
    bag->UseItem(true);
    if (m_SetMouseTripImage)
        Extension::Show(*m_SetMouseTripImage);
    if (m_BrandImage)
        Extension::Show(*m_BrandImage);
    if (m_SetTrigger)
        m_SetTrigger->SetRaycastTarget(false);
    Window_Chat::ChargeStartChat("21", true);
}

void Pop1MouseHole::Btn_GetKey() {
    if (m_GetKey)
        return;
    Window_Bag* bag = OperationBase::Bag();
    // With a key image the item comes from that image's object; without one it is given by name,
    // so a missing picture does not withhold the key.
    if (bag && m_KeyImage)
        bag->GetItemFrom("M1Key", m_KeyImage->Owner(), true);
    else if (bag)
        bag->GetItemByName("M1Key", true, true);
    GameDataManager::SaveOperationData("GetM1Key");
    m_GetKey = true;
    if (m_KeyImage)
        Extension::Hide(*m_KeyImage, false);
}
