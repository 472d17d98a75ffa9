// See M1Box.h.
#include "game/chapters/M1Box.h"

#include <string_view>

#include "engine/ui/Button.h"
#include "game/bag/Window_Bag.h"
#include "game/chapters/ChapterHud.h"
#include "game/chapters/Mission1.h"
#include "game/chat/Window_Chat.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"OpenM1Box",         "SetM1AllStones",    "SetM1TurnipSlice0",
                                         "SetM1TurnipSlice1", "SetM1TurnipSlice2", "SetM1Stone0",
                                         "SetM1Stone1",       "SetM1Stone2"};
// Recorded by Mission1, not by the box; read here only to decide whether the last stone should
// also bring up the arrow to the next chapter.
constexpr std::string_view kReads[] = {"OpenM1Door"};
constexpr ChapterFlags kFlags{kRecords, kReads, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(M1Box) {
    ChapterFlagsRegistry::Declare("M1Box", kFlags);
    type.Base<BagPopBase>();
    type.Field("m_StoneImages", &M1Box::m_StoneImages);
    type.Field("m_Triggers", &M1Box::m_Triggers);
    type.Field("m_Texts", &M1Box::m_Texts);
    type.Field("m_CloseGo", &M1Box::m_CloseGo);
    type.Field("m_OpenGo", &M1Box::m_OpenGo);
    type.Field("SkipID", &M1Box::SkipID);
    type.Method("Btn_TriggerClick", &M1Box::Btn_TriggerClick);
    type.Method("Btn_SetStone", &M1Box::Btn_SetStone);
    type.Method("LockOpen", &M1Box::LockOpen);
}

namespace {
// The position in this list is also the index into kStoneFlags and m_StoneImages. Reordering one
// alone would put a stone in the wrong hole and misread existing saves.
const char* const kStoneItems[M1Box::kSlots] = {"M1StoneBlue", "M1StoneGreen", "M1StoneRed"};
// Each code button turns two of the three dials.
constexpr int kTurns[M1Box::kSlots][2] = {{0, 1}, {0, 2}, {1, 2}};

constexpr OperationFlag kSlotFlags[M1Box::kSlots] = {Flag("SetM1TurnipSlice0"), Flag("SetM1TurnipSlice1"),
                                                     Flag("SetM1TurnipSlice2")};
constexpr OperationFlag kStoneFlags[M1Box::kSlots] = {Flag("SetM1Stone0"), Flag("SetM1Stone1"),
                                                      Flag("SetM1Stone2")};

OperationFlag SlotFlag(int i) {
    return kSlotFlags[static_cast<std::size_t>(i)];
}
OperationFlag StoneFlag(int i) {
    return kStoneFlags[static_cast<std::size_t>(i)];
}
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // An index outside the list and an entry left unset in the template both give null, so a
    // template with fewer images or texts only loses their display.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}
}  // namespace

bool M1Box::AllSlotsFilled() const {
    return m_SetTurnip[0] && m_SetTurnip[1] && m_SetTurnip[2];
}

// Asks the saved flag rather than a member, so the dial code, a bought skip and a restart all
// agree on whether the box is open.
bool M1Box::IsOpen() const {
    return Done(Flag("OpenM1Box"));
}

// Each dial holds 0 to 3 and so adds exactly one character, which keeps the text comparable with
// the three-character m_Key.
std::string M1Box::DialText() const {
    std::string text;
    for (int value : m_MyKey) text += std::to_string(value);
    return text;
}

// Rebuilds the popup from the saved flags, without fades. Slots matter only while the box is
// closed, but stones are restored in either case. The dials are not saved, so a new popup starts
// at 000.
void M1Box::Init(const std::vector<std::string>& paramter) {
    BagPopBase::Init(paramter);
    m_Bag = OperationBase::Bag();
    if (IsOpen()) {
        if (m_CloseGo)
            m_CloseGo->SetActive(false);
        if (m_OpenGo)
            m_OpenGo->SetActive(true);
    } else {
        for (int i = 0; i < kSlots; ++i) {
            m_SetTurnip[static_cast<std::size_t>(i)] = Done(SlotFlag(i));
            if (m_SetTurnip[static_cast<std::size_t>(i)])
                ShowSlot(i, false);
        }
        if (AllSlotsFilled()) {
            ShowDigits(false);
            OfferSkip();
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!Done(StoneFlag(i)))
            continue;
        m_SetStones[static_cast<std::size_t>(i)] = true;
        if (engine::Image* stone = At(m_StoneImages, i))
            Extension::Visiable(*stone);
    }
    RefreshTexts();
}

void M1Box::Open() {
    BagPopBase::Open();
    if (IsOpen())
        return;
    for (int i = 0; i < kSlots; ++i) m_SetTurnip[static_cast<std::size_t>(i)] = Done(SlotFlag(i));
    if (AllSlotsFilled())
        OfferSkip();
}

void M1Box::Close() {
    ChapterHud::HideSkip();
    BagPopBase::Close();  // may destroy this popup: nothing after it
}

void M1Box::ShowSlot(int index, bool fade) {
    engine::Image* slot = At(m_Triggers, index);
    if (!slot)
        return;
    if (fade)
        Extension::Show(*slot);
    else
        Extension::Visiable(*slot);
    // Done for restored and newly filled slots alike, so both give button feedback when pressed.
    if (auto* button = slot->Owner().GetComponent<engine::Button>())
        button->m_Transition = engine::ButtonTransition::ColorTint;
}

void M1Box::ShowDigits(bool fade) {
    for (const auto& text : m_Texts) {
        if (engine::Text* digit = text.Get()) {
            if (fade)
                Extension::Show(*digit);
            else
                Extension::Visiable(*digit);
        }
    }
}

void M1Box::OfferSkip() {
    if (SkipID.empty())
        return;
    // The HUD keeps these callbacks and may call them after the popup is destroyed. The Ref then
    // yields null, so a late purchase does nothing and the offer counts as no longer usable.
    engine::Ref<M1Box> self(this);
    ChapterHud::ShowSkip(
        SkipID,
        [self] {
            if (M1Box* box = self.Get())
                box->LockOpen();
        },
        [self] { return self && !self->IsOpen(); });
}

void M1Box::RefreshTexts() {
    for (int i = 0; i < kSlots; ++i) {
        if (engine::Text* digit = At(m_Texts, i))
            digit->SetText(std::to_string(m_MyKey[static_cast<std::size_t>(i)]));
    }
}

void M1Box::Btn_TriggerClick(int index) {
    if (index < 0 || index >= kSlots || IsOpen())
        return;
    const auto slot = static_cast<std::size_t>(index);
    if (!m_SetTurnip[slot]) {
        if (!m_Bag || !m_Bag->IsSelect("M1TurnipSlice")) {
            if (UIRoot::Instance)
                UIRoot::Instance->ShowTop("2012");
            return;
        }
        // The slice stays in the bag after the first and second slot, so each filled slot is
        // recorded on its own and survives a restart.
        FlagRecord(SlotFlag(index));
        m_SetTurnip[slot] = true;
        ShowSlot(index, true);
        if (AllSlotsFilled()) {
            m_Bag->UseItem(true);  // the one slice item served all three slots
            ShowDigits(true);
            OfferSkip();
        }
        // The press that fills the third slot ends here and does not also turn the dials.
        return;
    }
    // A filled slot is a code button only once the code shows; before that the slice stays selected.
    if (!AllSlotsFilled())
        return;
    // From 000, button 0 once and button 1 twice give 110, 211, 312. Each press adds two steps,
    // and wrapping from 3 to 0 takes away four, so the digit sum stays even. A changed m_Key needs
    // an even sum too, or the dials can never reach it.
    for (int dial : kTurns[index]) {
        auto& value = m_MyKey[static_cast<std::size_t>(dial)];
        value = (value + 1) % kDial;
    }
    RefreshTexts();
    if (DialText() == m_Key)
        LockOpen();
}

// Reached from the right code or from the bought skip. The check makes a second call harmless, so
// the flag, the picture change and chat 19 are not repeated.
void M1Box::LockOpen() {
    if (IsOpen())
        return;
    FlagRecord(Flag("OpenM1Box"));
    if (m_CloseGo)
        m_CloseGo->SetActive(false);
    if (m_OpenGo)
        m_OpenGo->SetActive(true);
    ChapterHud::HideSkip();
    Window_Chat::ChargeStartChat("19", true);
}

void M1Box::Btn_SetStone() {
    if (!m_Bag || !IsOpen())
        return;
    // Stays -1 when the selected item is not one of the three stones; the press is then ignored
    // and no item is used.
    int stone = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (m_Bag->IsSelect(kStoneItems[i]))
            stone = i;
    }
    if (stone < 0)
        return;
    FlagRecord(StoneFlag(stone));
    m_Bag->UseItem(true);
    if (engine::Image* image = At(m_StoneImages, stone))
        Extension::Show(*image);
    // Init fills this array from the flags, so stones set in an earlier run count: with 0 and 2
    // restored, placing 1 completes the box.
    m_SetStones[static_cast<std::size_t>(stone)] = true;
    if (!(m_SetStones[0] && m_SetStones[1] && m_SetStones[2]))
        return;
    FlagRecord(Flag("SetM1AllStones"));
    // Nothing more can be done with the box: it leaves the bag in this same step (the saved bag
    // list no longer holds it, so a restart cannot bring it back); the popup goes when closed.
    m_IsDelete = true;
    m_Bag->DeleteItem("M1Box");
    // The door and the stones can be finished in either order. This covers the door opened first;
    // Mission1::OpenM1Door covers the stones set first.
    if (Done(Flag("OpenM1Door"))) {
        if (MissionManager* missions = MissionManager::Existing()) {
            // The cast gives null if the current chapter is not Mission1, and the arrow is then
            // left alone.
            if (auto* chapter = dynamic_cast<Mission1*>(missions->m_MissionNow.Get()))
                chapter->ShowNextMissionCursor();
        }
    }
    Window_Chat::ChargeStartChat("24", true);
}
