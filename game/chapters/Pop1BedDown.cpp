// See Pop1BedDown.h.
#include "game/chapters/Pop1BedDown.h"

#include <string_view>

#include "engine/tween/ObjectTweens.h"
#include "game/bag/Window_Bag.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"SetM1Broom"};
constexpr std::string_view kReads[] = {"GetM1Knife"};
constexpr ChapterFlags kFlags{kRecords, kReads, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(Pop1BedDown) {
    ChapterFlagsRegistry::Declare("Pop1BedDown", kFlags);
    type.Base<PopBase>();
    type.Field("m_Trigger", &Pop1BedDown::m_Trigger);
    type.Field("m_BroomTrans", &Pop1BedDown::m_BroomTrans);
    type.Method("Btn_SetBroom", &Pop1BedDown::Btn_SetBroom);
}

namespace {
// Accepts a null broom, so callers can pass the reference's content unchecked and test only the
// result.
engine::Image* BroomImage(engine::SceneObject* broom) {
    return broom ? broom->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void Pop1BedDown::Init(const std::vector<std::string>& paramters) {
    PopBase::Init(paramters);
    // The two flags give three states: neither done leaves the template's picture as it is, broom
    // pushed without the knife shows the broom in place, and knife taken hides it whatever the
    // broom flag says.
    const bool pushed = FlagDone(Flag("SetM1Broom"));
    const bool knife = FlagDone(Flag("GetM1Knife"));
    engine::SceneObject* broom = m_BroomTrans.Get();
    if (pushed && !knife) {
        if (m_Trigger)
            m_Trigger->SetRaycastTarget(false);
        if (broom) {
            engine::Vec2 pos = broom->Rect().AnchoredPosition();
            // The same y at which the slide in Btn_SetBroom ends (-45), set at once with no tween;
            // x stays as the template has it.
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
    // Only a selected broom is used up and recorded. Any other click, including one with no bag,
    // falls through to the hint at the end.
    if (bag && bag->IsSelect("M1Broom")) {
        bag->UseItem(true);
        FlagRecord(Flag("SetM1Broom"));
        if (engine::SceneObject* broom = m_BroomTrans.Get()) {
            if (engine::Image* image = BroomImage(broom))
                Extension::Show(*image, true);
            // Slides to kPushedY in half a second while the broom is shown, so a later Init finds
            // it where this move ends.
            engine::ObjectTweens::MoveAnchoredY(*broom, kPushedY, kPushSeconds).SetLifetime(*broom);
        }
        // The spot stops taking clicks once the broom is in, matching what Init restores for this
        // state.
        if (m_Trigger)
            m_Trigger->SetRaycastTarget(false);
        return;
    }
    // The hint is shown only while the knife is still there to be reached.
    if (!FlagDone(Flag("GetM1Knife")) && UIRoot::Instance)
        UIRoot::Instance->ShowTop("2011");
}
