// See Mission5.h.
#include "game/chapters/Mission5.h"

#include <array>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/Window_Anim.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {
    "RemoveM5Curtain", "BreakM5Box",    "GetM5Door2",   "SetM5Door",   "GetM5Key3",
    "GetSetM5Ladder1", "CloseM5Window", "GetM5Mirrow2", "GetM5Key4",   "GetSetM5Ladder2",
    "OpenM5Puppet",    "GetM5Mirrow1",  "SetM5Mirrow1", "SetM5Mirrow2"};
// Read but not recorded by this class: Init checks it to decide whether the opening animation
// still has to play.
constexpr std::string_view kReads[] = {"WatchChat14"};
// Each ladder slot is one name in kRecords but two hooks here, formed by the slot name plus its
// new state: "GetSetM5Ladder1" becomes "GetSetM5Ladder10" and "GetSetM5Ladder11".
constexpr std::string_view kHooks[] = {"BreakM5Box",       "RemoveM5Curtain",  "SetM5Door",
                                       "GetSetM5Ladder10", "GetSetM5Ladder11", "GetSetM5Ladder20",
                                       "GetSetM5Ladder21", "CloseM5Window"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};
// Being consteval, the lookup runs while compiling, so the name must be a constant expression; a
// name built at run time can't be passed.
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

// The strings are the names by which fields, hooks and button actions are found, so renaming a
// member here without the data that uses it breaks the link. The two ReadOnly entries go through
// getters, and "m_Step" is served by FinishClicks.
KEYHOLE_REGISTER(Mission5) {
    ChapterFlagsRegistry::Declare("Mission5", kFlags);
    type.Base<MissionBase>();
    type.Field("m_BalloonTrans", &Mission5::m_BalloonTrans);
    type.Field("m_GetM5Key3", &Mission5::m_GetM5Key3);
    type.Field("m_GetM5Key4", &Mission5::m_GetM5Key4);
    type.Field("m_IceBox", &Mission5::m_IceBox);
    type.Field("m_GetM5Door2", &Mission5::m_GetM5Door2);
    type.Field("m_SetMirrowTriggers", &Mission5::m_SetMirrowTriggers);
    type.Field("m_Mirrows", &Mission5::m_Mirrows);
    type.Field("m_Lights", &Mission5::m_Lights);
    type.ReadOnly("m_BeamsPlayed", &Mission5::BeamsPlayed);
    type.ReadOnly("m_Step", &Mission5::FinishClicks);
    type.Method("BreakM5Box", &Mission5::BreakM5Box);
    type.Method("RemoveM5Curtain", &Mission5::RemoveM5Curtain);
    type.Method("SetM5Door", &Mission5::SetM5Door);
    type.Method("GetSetM5Ladder10", &Mission5::GetSetM5Ladder10);
    type.Method("GetSetM5Ladder11", &Mission5::GetSetM5Ladder11);
    type.Method("GetSetM5Ladder20", &Mission5::GetSetM5Ladder20);
    type.Method("GetSetM5Ladder21", &Mission5::GetSetM5Ladder21);
    type.Method("CloseM5Window", &Mission5::CloseM5Window);
    type.Method("Btn_SetMirrow1", &Mission5::Btn_SetMirrow1);
    type.Method("Btn_SetMirrow2", &Mission5::Btn_SetMirrow2);
    type.Method("Btn_MoveBalloon", &Mission5::Btn_MoveBalloon);
    type.Method("Btn_Finish", &Mission5::Btn_Finish);
}

namespace {
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}

// A two-way slot's saved value (1: its state 1); absent or not a number: 0.
int SlotValue(OperationFlag slot) {
    return FlagValue(slot);
}

// Gives null both for an index past the end and for an empty reference, so callers need one check
// when a template lists fewer images than there are mirrors.
engine::Image* At(const std::vector<engine::Ref<engine::Image>>& images, std::size_t i) {
    return i < images.size() ? images[i].Get() : nullptr;
}
}  // namespace

void Mission5::Init(MissionName Name) {
    MissionBase::Init(Name);
    // The opening animation plays on each Init until this flag is done.
    if (Done(Flag("WatchChat14")))
        return;
    if (Window_Anim* anim = Window_Anim::OpenWindow())
        anim->OpenAnim("Anim4");
}

void Mission5::Open() {
    MissionBase::Open();
    StartMusicAndMilestone();
}

void Mission5::Close() {
    // Resetting both makes the next first click on the finale start the chat again. m_BeamsPlayed
    // and m_BallStep are left alone, so the beams don't replay on this object.
    m_Step = 0;
    m_Finishing = false;
    MissionBase::Close();
}

void Mission5::InitOperation() {
    MissionBase::InitOperation();
    // The order here must match m_SetMirrowTriggers and m_Mirrows: index 0 is the first mirror in
    // all three, as it is in SetMirrow.
    const std::array<OperationFlag, 2> mirrors = {Flag("SetM5Mirrow1"), Flag("SetM5Mirrow2")};
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        if (!Done(mirrors[i]))
            continue;
        if (engine::Image* spot = At(m_SetMirrowTriggers, i))
            Extension::InVisiable(*spot, false);
        if (engine::Image* mirror = At(m_Mirrows, i))
            Extension::Visiable(*mirror);
    }
    // The four steps are the melted ice for good; the piece itself is gone once taken.
    if (AllBeamSteps()) {
        // Marks the beams as spent, so a hook that calls ChargeLights after a restore can't play
        // them again. The ice and the piece are put straight into their final state, without the
        // fades of PlayLights.
        m_BeamsPlayed = true;
        if (engine::Image* ice = m_IceBox.Get())
            Extension::InVisiable(*ice, false);
        if (engine::Image* piece = m_GetM5Door2.Get(); piece && !Done(Flag("GetM5Door2")))
            Extension::Visiable(*piece, true);
    }
    RefreshKey3Clicks();
    RefreshKey4Clicks();
    // Reuses the hook for the restore: it turns off clicks on the balloon and places it at its
    // resting x.
    if (Done(Flag("CloseM5Window")))
        CloseM5Window();
}

bool Mission5::AllBeamSteps() {
    return Done(Flag("SetM5Mirrow1")) && Done(Flag("SetM5Mirrow2")) && Done(Flag("RemoveM5Curtain")) &&
           Done(Flag("BreakM5Box"));
}

// ---- the light beams ----

void Mission5::Btn_SetMirrow1() {
    SetMirrow(0, "M5Mirrow1", Flag("SetM5Mirrow1"));
}

void Mission5::Btn_SetMirrow2() {
    SetMirrow(1, "M5Mirrow2", Flag("SetM5Mirrow2"));
}

void Mission5::SetMirrow(int index, const char* item, OperationFlag flag) {
    Window_Bag* bag = OperationBase::Bag();
    // The Done test keeps a second click from using up an item for a mirror that already hangs.
    if (!bag || !bag->IsSelect(item) || Done(flag))
        return;
    // Must come before ChargeLights below, which reads the flags: if this mirror is the last of
    // the four steps, its own record is what completes the set.
    FlagRecord(flag);
    bag->UseItem(true);
    const auto i = static_cast<std::size_t>(index);
    // The empty spot's outline goes as the mirror comes: nothing of it shows round the frame.
    if (engine::Image* spot = At(m_SetMirrowTriggers, i))
        Extension::Hide(*spot, false);
    if (engine::Image* mirror = At(m_Mirrows, i))
        Extension::Show(*mirror);
    ChargeLights();
}

void Mission5::BreakM5Box() {
    // Like the curtain hook and SetMirrow, this only retests the four flags, so the steps can be
    // done in any order and the last one starts the beams.
    ChargeLights();
}

void Mission5::RemoveM5Curtain() {
    ChargeLights();
}

void Mission5::ChargeLights() {
    if (AllBeamSteps())
        PlayLights();
}

void Mission5::PlayLights() {
    if (m_BeamsPlayed)
        return;
    // Set before the tweens start, so another call during the one-second fade-in returns above
    // instead of stacking a second set.
    m_BeamsPlayed = true;
    engine::Log::Info("chapter 5: the beams play");
    // The completion callback runs later, when the chapter object may be gone; it goes through
    // this reference and gives up on null rather than using a raw this.
    engine::Ref<Mission5> self(this);
    for (std::size_t i = 0; i < m_Lights.size(); ++i) {
        engine::Image* light = m_Lights[i].Get();
        if (!light)
            continue;
        engine::Tween in = engine::UiTweens::Fade(*light, 1.f, kBeamInSeconds);
        in.SetLifetime(*light);
        // The fades all start in this loop with the same length, so one handler on the last entry
        // is enough. With three lights only index 2 gets past this line; it then fades out every
        // beam, melts the ice and brings up the door piece.
        if (i + 1 != m_Lights.size())
            continue;
        in.OnComplete([self] {
            Mission5* mission = self.Get();
            if (!mission)
                return;
            for (const auto& ref : mission->m_Lights) {
                if (engine::Image* beam = ref.Get())
                    engine::UiTweens::Fade(*beam, 0.f, kBeamOutSeconds).SetLifetime(*beam);
            }
            if (engine::Image* ice = mission->m_IceBox.Get()) {
                ice->SetRaycastTarget(false);
                engine::UiTweens::Fade(*ice, 0.f, kBeamOutSeconds).SetLifetime(*ice);
            }
            // The flag is tested when the beams finish, not when they start. Clicks are enabled
            // before the three-second fade, so the piece can be taken while it is still appearing.
            if (engine::Image* piece = mission->m_GetM5Door2.Get(); piece && !Done(Flag("GetM5Door2"))) {
                piece->SetRaycastTarget(true);
                engine::UiTweens::Fade(*piece, 1.f, kBeamOutSeconds).SetLifetime(*piece);
            }
        });
    }
}

// ---- ladders and keys ----

void Mission5::RefreshKey3Clicks() {
    if (engine::Image* key = m_GetM5Key3.Get())
        key->SetRaycastTarget(SlotValue(Flag("GetSetM5Ladder1")) != 1 && !Done(Flag("GetM5Key3")));
}

void Mission5::RefreshKey4Clicks() {
    if (engine::Image* key = m_GetM5Key4.Get())
        key->SetRaycastTarget(SlotValue(Flag("GetSetM5Ladder2")) == 1 && !Done(Flag("GetM5Key4")));
}

void Mission5::GetSetM5Ladder10() {
    // The state in the hook's name isn't used; the refresh rereads the slot, which is why both
    // hooks of a ladder have the same body.
    RefreshKey3Clicks();
}

void Mission5::GetSetM5Ladder11() {
    RefreshKey3Clicks();
}

void Mission5::GetSetM5Ladder20() {
    RefreshKey4Clicks();
}

void Mission5::GetSetM5Ladder21() {
    RefreshKey4Clicks();
}

// ---- the door, the balloon, the finale ----

void Mission5::SetM5Door() {
    if (MissionManager* missions = MissionManager::Existing())
        missions->CloseAllPop();
}

void Mission5::CloseM5Window() {
    if (engine::SceneObject* balloon = m_BalloonTrans.Get())
        if (engine::Image* image = balloon->GetComponent<engine::Image>())
            image->SetRaycastTarget(false);
    Btn_MoveBalloon();
}

void Mission5::Btn_MoveBalloon() {
    engine::SceneObject* balloon = m_BalloonTrans.Get();
    if (!balloon)
        return;
    engine::Image* image = balloon->GetComponent<engine::Image>();
    // The image's raycast flag doubles as the wind state: on means a click drifts the balloon, off
    // (or no image) means it is to be settled.
    if (image && image->GetRaycastTarget()) {
        // m_BallStep runs 0, 1, 2 and wraps, giving x targets of 50, 100 and 150 before starting
        // over at 50.
        engine::ObjectTweens::MoveAnchoredX(*balloon, 50.f * static_cast<float>(m_BallStep) + 50.f,
                                            kBalloonSeconds)
            .SetLifetime(*balloon);
        m_BallStep = (m_BallStep + 1) % 3;
        if (UIRoot::Instance)
            UIRoot::Instance->ShowTop("2069");
        return;
    }
    // A drift still running would go on writing x after the balloon is placed, so the tweens are
    // stopped first. Only x is fixed, at 100; y is kept.
    engine::Tween::KillAll(balloon);
    const engine::Vec2 at = balloon->Rect().AnchoredPosition();
    balloon->Rect().SetAnchoredPosition({100.f, at.y});
}

void Mission5::Btn_Finish() {
    // Counts every click but compares the value before the increment: the first click (0) starts
    // the chat, and later ones go on to the ending.
    const int step = m_Step++;
    if (step == 0) {
        if (WindowHooks::ChargeStartChat)
            WindowHooks::ChargeStartChat("17", false);
        return;
    }
    // One ending only: later clicks while it plays would stack a second animation.
    if (m_Finishing)
        return;
    Window_Anim* anim = Window_Anim::OpenWindow();
    if (!anim)
        return;
    // Set only once the window is there, so a click that found no window leaves the ending open to
    // another try.
    m_Finishing = true;
    anim->OpenAnim("Anim5");
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->PauseBGM();
        sound->PlayEffect(SoundName::bgm5);
    }
}
