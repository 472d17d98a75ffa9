// See M1Turnip.h.
#include "game/chapters/M1Turnip.h"

#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"

// With the knife selected, one click gives the slice, records the cut and closes the popup;
// m_IsDelete blocks a second click.
KEYHOLE_REGISTER(M1Turnip) {
    type.Base<BagPopBase>();
    type.Field("m_TurnipTrans", &M1Turnip::m_TurnipTrans);
    type.Method("Btn_TurnipClick", &M1Turnip::Btn_TurnipClick);
}

void M1Turnip::Btn_TurnipClick() {
    Window_Bag* bag = OperationBase::Bag();
    if (!bag || !bag->IsSelect("M1Knife") || m_IsDelete)
        return;
    bag->GetItemFrom("M1TurnipSlice", m_TurnipTrans ? *m_TurnipTrans : Owner(), true);
    GameDataManager::SaveOperationData("CutM1Turnip");
    // If the bait was cut first, this is the knife's last job; otherwise Mission1::CutM1Brand uses
    // it up later.
    if (GameDataManager::GetOpreationData("CutM1Brand"))
        bag->UseItem(true);
    m_IsDelete = true;
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClosePop();  // closing deletes the turnip and this popup
}
