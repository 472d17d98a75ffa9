// See JigsawPart.h.
#include "game/mission/JigsawPart.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/mission/JigsawLockLink.h"
#include "game/ui/Extension.h"

// Restores a puzzle piece from the save store, lets it be dragged and tests each drop against its
// place. Init builds the key under which the position and flags are stored, so it has to run
// before a drag can end. A drop is saved first, then tested by the piece itself, and then the lock
// is told.
KEYHOLE_REGISTER(JigsawPart) {
    type.Base<DragBase>();
    type.Field("m_Controller", &JigsawPart::m_Controller);
    type.Field("m_RegionPos", &JigsawPart::m_RegionPos);
    type.Field("m_MistakeValue", &JigsawPart::m_MistakeValue);
}

namespace {
constexpr float kSnapSeconds = 0.1f;

// The save store's own float text, so the piece reads back exactly where it was dropped.
std::string Decimal(float value) {
    return SaveText::FromFloat(value);
}
}  // namespace

// Null both when no controller is set and when the component does not implement JigsawLockLink.
JigsawLockLink* JigsawPart::Controller() const {
    engine::Component* controller = m_Controller.Get();
    return controller ? dynamic_cast<JigsawLockLink*>(controller) : nullptr;
}

void JigsawPart::Init() {
    DragBase::Init();
    m_Trigger = GetComponent<engine::Image>();
    engine::Component* controller = m_Controller.Get();
    m_KeyName = (controller ? controller->Owner().Name() : std::string()) + Owner().Name();
    m_Complete = false;
    if (GameDataManager::GetOpreationData(m_KeyName + "Complete")) {
        if (m_Trigger)
            Extension::Visiable(*m_Trigger, false);
        m_Complete = true;
        // The saved point is where it was dropped, up to the tolerance off its place.
        Rect().SetAnchoredPosition(m_RegionPos);
        return;
    }
    JigsawLockLink* link = Controller();
    if (link && link->NeedSetAll() && !GameDataManager::GetOpreationData("Set" + m_KeyName))
        return;  // not on the board yet
    if (m_Trigger)
        Extension::Visiable(*m_Trigger, true);
    const engine::Vec2 now = Rect().AnchoredPosition();
    // A saved point outside the drag bounds (a damaged or hand-edited file) would leave the piece
    // where no finger can reach it: the restore keeps it inside, as a drag would.
    Rect().SetAnchoredPosition(ClampToBounds({GameDataManager::GetMissionData(m_KeyName + "PosX", now.x),
                                              GameDataManager::GetMissionData(m_KeyName + "PosY", now.y)}));
}

void JigsawPart::OnDrag(const engine::PointerEventData& eventData) {
    DragBase::OnDrag(eventData);
    Owner().SetAsLastSibling();
}

void JigsawPart::OnEndDrag(const engine::PointerEventData&) {
    const engine::Vec2 at = Rect().AnchoredPosition();
    GameDataManager::SaveMissionData(m_KeyName + "PosX", Decimal(at.x));
    GameDataManager::SaveMissionData(m_KeyName + "PosY", Decimal(at.y));
    // The piece goes first so that m_Complete is up to date when the lock checks. The lock is
    // called after a miss too.
    ChargeCorrect();
    if (JigsawLockLink* link = Controller())
        link->ChargeCorrect();
}

bool JigsawPart::ChargeCorrect() {
    const engine::Vec2 at = Rect().AnchoredPosition();
    // The limit itself counts as a hit: with a tolerance of 10 and a place at x 100, a drop at 110
    // passes and 111 fails. Both axes must pass.
    if (std::fabs(at.x - m_RegionPos.x) > m_MistakeValue || std::fabs(at.y - m_RegionPos.y) > m_MistakeValue)
        return false;
    GameDataManager::SaveOperationData(m_KeyName + "Complete");
    if (m_Trigger)
        m_Trigger->SetRaycastTarget(false);
    engine::ObjectTweens::MoveAnchored(Owner(), m_RegionPos, kSnapSeconds);
    m_Complete = true;
    return true;
}
