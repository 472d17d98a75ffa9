// See Window_Common.h.
#include "game/hints/Window_Common.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycast.h"
#include "game/audio/SoundManager.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/hints/HintDialogs.h"
#include "game/hints/HintGold.h"
#include "game/hints/HudSettings.h"
#include "game/hints/SkipManager.h"
#include "game/hints/Window_AlreadyBuyTip.h"
#include "game/i18n/LanguageManager.h"
#include "game/mission/HotspotHighlight.h"
#include "game/mission/MissionManager.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/Dravo_SDK.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/shop/Window_Store.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_Setting.h"

// Drives the chapter HUD from three sides. RefreshGlod leads to Notify, which reads settings and
// gold afresh; OnUpdate polls the close buttons and watches the press counter for taps on empty
// screen; the Btn_ handlers pass presses on to other windows and managers. A skip offer has a life
// of its own: ShowSkip stores price, ID and callbacks, Btn_Skip consumes them, HideSkipBtn
// withdraws them. The stored callback, not the button, decides whether an offer exists. Init
// builds the sequence that ClickEffect restarts, so it has to run first.
KEYHOLE_REGISTER(Window_Common) {
    type.Base<WindowBase>();
    type.Field("m_MissionNameText", &Window_Common::m_MissionNameText);
    type.Field("m_TotalGold", &Window_Common::m_TotalGold);
    type.Field("m_SkipBtn", &Window_Common::m_SkipBtn);
    type.Field("m_SkipNumText", &Window_Common::m_SkipNumText);
    type.Field("m_SkipText", &Window_Common::m_SkipText);
    type.Field("m_FreeGoldBtn", &Window_Common::m_FreeGoldBtn);
    type.Field("m_RevealBtn", &Window_Common::m_RevealBtn);
    type.Method("Btn_Reveal", &Window_Common::Btn_Reveal);
    type.Field("m_GiftBuyBtn", &Window_Common::m_GiftBuyBtn);
    type.Field("m_PanelCloseBtn", &Window_Common::m_PanelCloseBtn);
    type.Field("m_PopCloseBtn", &Window_Common::m_PopCloseBtn);
    type.Field("m_OppoGo", &Window_Common::m_OppoGo);
    type.Field("m_ClickEffectTrans", &Window_Common::m_ClickEffectTrans);
    type.Field("m_SkipImage", &Window_Common::m_SkipImage);
    type.ReadOnly("m_SkipNum", [](const Window_Common& w) { return w.m_SkipNum; });
    type.ReadOnly("m_SkipID", [](const Window_Common& w) { return w.m_SkipID; });
    type.ReadOnly("m_MissionNameID", [](const Window_Common& w) { return w.m_MissionNameID; });
    type.ReadOnly("m_ClickEffects", &Window_Common::ClickEffects);
    type.ReadOnly("m_HasSkip", &Window_Common::HasSkip);
    type.Method("Btn_Help", &Window_Common::Btn_Help);
    type.Method("Btn_Skip", &Window_Common::Btn_Skip);
    type.Method("Btn_BackToStart", &Window_Common::Btn_BackToStart);
    type.Method("Btn_PanelClose", &Window_Common::Btn_PanelClose);
    type.Method("Btn_PopClose", &Window_Common::Btn_PopClose);
    type.Method("Btn_Shop", &Window_Common::Btn_Shop);
    type.Method("Btn_Gift", &Window_Common::Btn_Gift);
    type.Method("Btn_FreeGold", &Window_Common::Btn_FreeGold);
    type.Method("Btn_Open_leisureGameSubject", &Window_Common::Btn_Open_leisureGameSubject);
}

namespace {
using engine::Log;

// The shrink and fade start 0.1 s into the turn and last 0.4 s, so they end at 0.1 + 0.4 = 0.5 s,
// together with the turn. Change one value and the others have to follow to keep a common end.
constexpr float kClickTurnSeconds = 0.5f;
constexpr float kClickFadeAt = 0.1f;
constexpr float kClickFadeSeconds = 0.4f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

Window_Common::Window_Common() {
    SetWantsUpdate(true);
}

Window_Common::~Window_Common() = default;

Window_Common* Window_Common::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_Common>(WindowName::Window_Common) : nullptr;
}

Window_Common* Window_Common::GetWindow() {
    WindowManager* windows = WindowManager::Existing();
    return windows ? dynamic_cast<Window_Common*>(windows->FindWindow(WindowName::Window_Common)) : nullptr;
}

void Window_Common::OnCreate() {
    // The payload is ignored because Notify reads the current values itself. `this` is passed as
    // the observer so that OnDestroy can remove the registration by it; the lambda holds a bare
    // pointer and must not be called after the window is gone.
    NotificationCenter::Instance().addObserver([this](const std::any&) { Notify(); }, this,
                                               NotificationName::RefreshGlod);
}

void Window_Common::OnDestroy() {
    NotificationCenter::Instance().RemoveObserver(this);
}

void Window_Common::Init(WindowName Name) {
    WindowBase::Init(Name);
    HotspotHighlight::Instance();  // its layer, so the H key works from the first room on
    if (m_ClickEffectTrans) {
        engine::SceneObject& effect = m_ClickEffectTrans->Owner();
        engine::Sequence sequence = engine::Sequence::Create();
        // Append puts the turn at time 0, while Insert places shrink and fade at a fixed time
        // beside it instead of after it. The turn ends at the orientation it starts from, hence
        // the mode for a full round.
        sequence
            .Append(
                engine::ObjectTweens::Rotate(effect, -360.f, kClickTurnSeconds, engine::RotateMode::Beyond360)
                    .SetEase(engine::Ease::Linear))
            .Insert(kClickFadeAt, engine::ObjectTweens::Scale(effect, 0.f, kClickFadeSeconds))
            .Insert(kClickFadeAt, engine::UiTweens::Fade(*m_ClickEffectTrans, 0.f, kClickFadeSeconds));
        // A finished sequence would otherwise be discarded; kept alive, it can be restarted for
        // each tap instead of being built again. Its lifetime is bound to this window, whose image
        // it animates.
        sequence.SetAutoKill(false).SetLifetime(*this);
        m_ClickTweener = sequence;
        m_ClickTweener.Complete();  // rests invisible until the first tap
    }
    if (m_SkipText)
        m_SkipText->SetText(LanguageManager::Instance().GetText(TextID::BtnSkip));
    SetActive(m_SkipBtn, false);
}

void Window_Common::Open() {
    WindowBase::Open();
    RefreshCloseBtns();
    Notify();
}

// ---------------------------------------------------------------- refreshes

void Window_Common::Notify() {
    // The free-gold button is only switched off in this class: each of the three tests can hide
    // it, and a later refresh in which none holds leaves it hidden.
    if (GameDataManager::GetSetttingData("Mission2Finish", false))
        SetActive(m_FreeGoldBtn, false);
    // The limit itself is still allowed: with a count equal to kAdLimit the button stays, one more
    // hides it.
    if (GameDataManager::AdCount() > HudSettings::kAdLimit)
        SetActive(m_FreeGoldBtn, false);
    // A bought gift pack cannot be bought again: its button goes, tutorial finished or not.
    if (GameDataManager::GetSetttingData("BuyGift", false))
        SetActive(m_GiftBuyBtn, false);
    if (AndroidJavaClassMgr::Instance().GetPackageName() == HudSettings::kNoFreeGoldPackageName)
        SetActive(m_FreeGoldBtn, false);
    if (GameAnalysis::GetChannel() == HudSettings::kOppoChannel)
        SetActive(m_OppoGo, true);
    SetActive(m_RevealBtn, GameDataManager::ShowHotspots());
    ShowGold();
}

void Window_Common::ShowGold() {
    if (m_TotalGold)
        m_TotalGold->SetText(SaveText::FromInt(GameDataManager::Gold()));
}

void Window_Common::RefreshName(MissionName Mission) {
    m_MissionNameID = ChapterNameIdText(static_cast<int>(Mission));
    if (m_MissionNameText)
        m_MissionNameText->SetText(LanguageManager::Instance().GetText(m_MissionNameID));
}

void Window_Common::RefreshLanguageText() {
    // Before the first RefreshName there is no ID, and looking up an empty one would only log a
    // missing text.
    if (m_MissionNameText && !m_MissionNameID.empty())
        m_MissionNameText->SetText(LanguageManager::Instance().GetText(m_MissionNameID));
    if (m_SkipText)
        m_SkipText->SetText(LanguageManager::Instance().GetText(TextID::BtnSkip));
}

// ---------------------------------------------------------------- click effect

void Window_Common::RefreshCloseBtns() {
    // The stacks can hold references whose object is gone, so their size alone says nothing: a
    // stack of two dead references counts as empty and hides its button. Without a MissionManager
    // both buttons are hidden.
    bool panel = false, pop = false;
    if (MissionManager* missions = MissionManager::Existing()) {
        const auto alive = [](const auto& ref) { return static_cast<bool>(ref); };
        panel = std::any_of(missions->m_PanelCloseStacks.begin(), missions->m_PanelCloseStacks.end(), alive);
        pop = std::any_of(missions->m_OpenedPops.begin(), missions->m_OpenedPops.end(), alive);
    }
    if (m_PanelCloseBtn && m_PanelCloseBtn->ActiveSelf() != panel)
        m_PanelCloseBtn->SetActive(panel);
    if (m_PopCloseBtn && m_PopCloseBtn->ActiveSelf() != pop)
        m_PopCloseBtn->SetActive(pop);
}

void Window_Common::OnUpdate() {
    RefreshCloseBtns();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events)
        return;
    // Only a change in the counter matters, not its size: a step from 7 to 9 between two frames
    // plays one effect, at the last press.
    const unsigned long long presses = events->PrimaryPressCount();
    // The first frame only learns the count: presses from before the HUD opened are not taps on it.
    if (m_PressesSeen && presses != m_SeenPresses)
        ClickEffect();
    m_SeenPresses = presses;
    m_PressesSeen = true;
}

void Window_Common::ClickEffect() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !m_ClickEffectTrans)
        return;
    const engine::Vec2 point = events->LastPrimaryPress();
    const engine::Canvas* canvas = UIRoot::Instance ? UIRoot::Instance->m_GraphicRaycast.Get() : nullptr;
    const std::vector<engine::SceneObject*> hits =
        canvas ? engine::RaycastAll(*canvas, point) : engine::RaycastAll(point);
    if (!hits.empty())
        return;
    engine::SceneObject& effect = m_ClickEffectTrans->Owner();
    // An anchored position is relative to the parent, so the press point is first brought into the
    // parent's space. The sequence then restarts from its beginning even when the previous tap's
    // effect is still running.
    if (engine::SceneObject* parent = effect.Parent())
        effect.Rect().SetAnchoredPosition(parent->Rect().WorldToLocal(point));
    m_ClickTweener.Restart();
    ++m_ClickEffects;
}

// ---------------------------------------------------------------- skips

void Window_Common::ShowSkip(const std::string& SkipID, std::function<void()> SkipCallBack,
                             std::function<bool()> IsUsable) {
    // A missing SkipManager gives -1 and is treated like a skip without a price. Zero passes the
    // test below and makes the skip free.
    const int price = [&] {
        SkipManager* skips = SkipManager::Existing();
        return skips ? skips->GetSkipGold(SkipID) : -1;
    }();
    if (price < 0) {
        // Without a price the press would credit gold; such a skip is not offered at all.
        Log::Error("skip \"" + SkipID + "\" has no row in SkipConfig; not offered");
        // Also withdraws an offer made earlier, so the button cannot keep running the action of
        // another puzzle.
        HideSkipBtn();
        return;
    }
    SetActive(m_SkipBtn, true);
    m_SkipCallBack = std::move(SkipCallBack);
    m_SkipUsable = std::move(IsUsable);
    m_SkipNum = price;
    if (m_SkipNumText)
        m_SkipNumText->SetText("x" + SaveText::FromInt(m_SkipNum));
    m_SkipID = SkipID;
    ShowGold();
}

// Dropping the callback is what ends the offer: HasSkip turns false and Btn_Skip returns at once.
// Price and ID stay as they were until the next ShowSkip.
void Window_Common::HideSkipBtn() {
    SetActive(m_SkipBtn, false);
    m_SkipCallBack = nullptr;
    m_SkipUsable = nullptr;
}

void Window_Common::Btn_Skip() {
    SoundManager::PlayButton();
    if (!m_SkipCallBack)
        return;
    // Asked before the gold is compared, so a puzzle already solved another way neither costs
    // anything nor sends the player to the not-enough-gold dialog.
    if (m_SkipUsable && !m_SkipUsable()) {
        Log::Warning("skip \"" + m_SkipID + "\" is no longer needed; nothing charged");
        HideSkipBtn();
        return;
    }
    const int price = m_SkipNum;
    if (price < 0)
        return;
    // Gold equal to the price is enough: 50 gold buys a skip for 50 and leaves 0. When it falls
    // short the offer stays, so the player can press again after getting more.
    if (GameDataManager::Gold() < price) {
        HintDialogs::GoldNotEnough();
        return;
    }
    // Taken before it runs: opening the lock hides the offer (and drops the kept action), and a
    // second press in the same frame must find nothing to pay for.
    std::function<void()> action = std::move(m_SkipCallBack);
    // Copied, like the price, because the action may call ShowSkip for the next puzzle and
    // overwrite the members before the purchase is reported.
    const std::string id = m_SkipID;
    HideSkipBtn();
    HintGold::Spend(price);
    action();
    HintGold::ReportPurchase("跳过谜题:" + id, price);
}

// ---------------------------------------------------------------- buttons

void Window_Common::Btn_Reveal() {
    SoundManager::PlayButton();
    if (HotspotHighlight* highlight = HotspotHighlight::Instance())
        highlight->Reveal();
}

void Window_Common::Btn_Help() {
    SoundManager::PlayButton();
    Window_AlreadyBuyTip::OpenWindow();
}

void Window_Common::Btn_BackToStart() {
    SoundManager::PlayButton();
    WindowManager* windows = WindowManager::Instance();
    if (auto* settings = windows ? windows->OpenWindow<Window_Setting>(WindowName::Window_Setting) : nullptr)
        settings->OtherShow();
}

void Window_Common::Btn_PanelClose() {
    SoundManager::PlayButton();
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClosePanel();
}

void Window_Common::Btn_PopClose() {
    SoundManager::PlayButton();
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClosePop();
}

void Window_Common::Btn_Shop() {
    SoundManager::PlayButton();
    Window_Store::OpenWindow();
}

void Window_Common::Btn_Gift() {
    Window_FirstBuy::OpenWindow();
}

void Window_Common::Btn_FreeGold() {
    SoundManager::PlayButton();
    const IAPTYPE type = VeltrixSDK::SdkType();
    // An SDK type of Free has no limit here; AiBei has its own, and the other types share
    // kAdLimit. As in Notify, the count may equal the limit: only above it does the dialog refuse.
    if (type != IAPTYPE::Free) {
        const int limit = type == IAPTYPE::AiBei ? HudSettings::kAdLimitAiBei : HudSettings::kAdLimit;
        if (GameDataManager::AdCount() > limit) {
            HintDialogs::AdEnough();
            return;
        }
    }
    HintDialogs::ADConfirm(1);
}

void Window_Common::Btn_Open_leisureGameSubject() {
    if (!AndroidJavaClassMgr::OnAndroid()) {
        Log::Info("HUD: the game-centre page exists only on Android");
        return;
    }
    Dravo_SDK::leisureGameSubject();
}
