// See Pop1BedDown.h.
#include "game/chapters/Pop1BedDown.h"

#include "engine/tween/ObjectTweens.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

// Lets the player push the broom under the bed and restores that picture when the view is opened
// again. Two saved flags carry the state: "SetM1Broom" is written here, while "GetM1Knife" is only
// read. Init picks the picture from them, and Btn_SetBroom makes the same change during play,
// ending at the same height, kPushedY.
KEYHOLE_REGISTER(Pop1BedDown) {
    type.Base<PopBase>();
    type.Field("m_Trigger", &Pop1BedDown::m_Trigger);
    type.Field("m_BroomTrans", &Pop1BedDown::m_BroomTrans);
    type.Method("Btn_SetBroom", &Pop1BedDown::Btn_SetBroom);
}

namespace {
engine::Image* BroomImage(engine::SceneObject* broom) {
    return broom ? broom->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

// With neither flag saved, the template's own picture stays. Once the knife is taken, its flag
// wins, whether or not the push was recorded.
void Pop1BedDown::Init(const std::vector<std::string>& paramters) {
    PopBase::Init(paramters);
    const bool pushed = GameDataManager::GetOpreationData("SetM1Broom");
    const bool knife = GameDataManager::GetOpreationData("GetM1Knife");
    engine::SceneObject* broom = m_BroomTrans.Get();
    if (pushed && !knife) {
        if (m_Trigger)
            m_Trigger->SetRaycastTarget(false);
        if (broom) {
            engine::Vec2 pos = broom->Rect().AnchoredPosition();
            // Only y changes, to -45; x stays as the template set it, as it does in the slide.
            broom->Rect().SetAnchoredPosition({pos.x, kPushedY});
            if (engine::Image* image = BroomImage(broom))
                Extension::Visiable(*image, true);
        }
    } else if (knife) {
        // The broom that brought the knife out faded away then.
        if (engine::Image* image = BroomImage(broom))
            Extension::InVisiable(*image, false);
    }
}

void Pop1BedDown::Btn_SetBroom() {
    Window_Bag* bag = OperationBase::Bag();
    if (bag && bag->IsSelect("M1Broom")) {
        bag->UseItem(true);
        GameDataManager::SaveOperationData("SetM1Broom");
        if (engine::SceneObject* broom = m_BroomTrans.Get()) {
            if (engine::Image* image = BroomImage(broom))
                Extension::Show(*image, true);
            engine::ObjectTweens::MoveAnchoredY(*broom, kPushedY, kPushSeconds).SetLifetime(*broom);
        }
        // The spot stops taking clicks once the broom is in, matching what Init restores.
        if (m_Trigger)
            m_Trigger->SetRaycastTarget(false);
        return;
    }
    // Without the broom selected, a click shows the message only until the knife is taken.
    if (!GameDataManager::GetOpreationData("GetM1Knife") && UIRoot::Instance)
        UIRoot::Instance->ShowTop("2011");
}
