// See Pop1MouseHole.h.
#include "game/chapters/Pop1MouseHole.h"

#include <string_view>

#include "game/bag/Window_Bag.h"
#include "game/chat/Window_Chat.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"SetM1MouseTrap", "GetM1Key"};
// Two recorded flags carry this puzzle from visit to visit. Init copies them into two members and
// sets the pictures to match; each button method then records a flag and sets its member together.
// Setting the trap shows just the trap and its bait. The swap of bait for key waits until Close,
// so the player finds it on the next opening, and taking the key ends the sequence.
constexpr ChapterFlags kFlags{kRecords, {}, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(Pop1MouseHole) {
    ChapterFlagsRegistry::Declare("Pop1MouseHole", kFlags);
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
    m_SetMouseTrip = FlagDone(Flag("SetM1MouseTrap"));
    m_GetKey = FlagDone(Flag("GetM1Key"));
    if (!m_SetMouseTrip)
        return;
    if (m_SetMouseTripImage)
        Extension::Visiable(*m_SetMouseTripImage);
    if (m_SetTrigger)
        m_SetTrigger->SetRaycastTarget(false);
    // With the key already taken, neither key nor bait is touched, so both keep the look the
    // template gives them.
    if (m_GetKey)
        return;
    if (m_KeyImage)
        Extension::Visiable(*m_KeyImage, true);
    if (m_BrandImage)
        Extension::InVisiable(*m_BrandImage, false);
}

void Pop1MouseHole::Close() {
    PopBase::Close();
    // A key image that already takes clicks was revealed earlier, by Init or a previous Close, so
    // the swap is not repeated.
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
    // A missing bag is handled like a wrong selection: the hint appears and no flag is recorded.
    if (!bag || !bag->IsSelect("M1MouseTrap")) {
        if (UIRoot::Instance)
            UIRoot::Instance->ShowTop("2020");
        return;
    }
    FlagRecord(Flag("SetM1MouseTrap"));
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
    // With a key image the item is handed over from that image's object; without one it is given
    // by name.
    if (bag && m_KeyImage)
        bag->GetItemFrom("M1Key", m_KeyImage->Owner(), true);
    else if (bag)
        bag->GetItemByName("M1Key", true, true);
    FlagRecord(Flag("GetM1Key"));
    m_GetKey = true;
    if (m_KeyImage)
        Extension::Hide(*m_KeyImage, false);
}
