// See M1Turnip.h.
#include "game/chapters/M1Turnip.h"

#include <string_view>

#include "game/bag/Window_Bag.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"CutM1Turnip"};
// Recorded by Mission1, where the knife makes its other cut.
constexpr std::string_view kReads[] = {"CutM1Brand"};
constexpr ChapterFlags kFlags{kRecords, kReads, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(M1Turnip) {
    ChapterFlagsRegistry::Declare("M1Turnip", kFlags);
    type.Base<BagPopBase>();
    type.Field("m_TurnipTrans", &M1Turnip::m_TurnipTrans);
    type.Method("Btn_TurnipClick", &M1Turnip::Btn_TurnipClick);
}

void M1Turnip::Btn_TurnipClick() {
    Window_Bag* bag = OperationBase::Bag();
    // m_IsDelete is set once the turnip is cut, so another press cannot give a second slice.
    if (!bag || !bag->IsSelect("M1Knife") || m_IsDelete)
        return;
    // Without a set m_TurnipTrans the slice flies from the popup's own object.
    bag->GetItemFrom("M1TurnipSlice", m_TurnipTrans ? *m_TurnipTrans : Owner(), true);
    FlagRecord(Flag("CutM1Turnip"));
    // The two cuts can come in either order: Mission1::CutM1Brand makes the matching check on
    // CutM1Turnip, so whichever comes second uses up the knife.
    if (FlagDone(Flag("CutM1Brand")))
        bag->UseItem(true);
    // Must be set before ClosePop, since the popup may be gone afterwards.
    m_IsDelete = true;
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClosePop();  // closing deletes the turnip and this popup
}
