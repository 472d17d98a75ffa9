// The sandbox's panels; see ChannelSdkSandboxPanel.h.
#include "game/platform/ChannelSdkSandboxPanel.h"

#include <cmath>

#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/DesktopChannelSdk.h"
#include "game/platform/SandboxTemplates.h"

namespace {
// The latest panel constructed, or null. The constructor sets it and the destructor clears it.
// Refresh makes a panel when it is null and otherwise redraws this one. Button clicks go the other
// way, to the sandbox, whose answers and panel changes decide what the next Refresh shows.
ChannelSdkSandboxPanel* s_Instance = nullptr;
using Sdk = DesktopChannelSdk;

// Replaces each occurrence of tag. The search resumes after the inserted value, so a value that
// contains the tag is not expanded again: "[sec] s" with "3" becomes "3 s" and the search goes on
// from index 1. The tag must not be empty, as an empty one matches everywhere and the loop would
// not end.
std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}

// A reference that resolves to nothing is skipped, so a template lacking one of the objects still
// shows the rest.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}

// Runs f on the desktop sandbox, or does nothing when the installed SDK is another kind or there
// is none. The button handlers rely on this instead of checking for themselves.
template <class F>
void WithSdk(F f) {
    if (Sdk* sdk = Sdk::Current())
        f(*sdk);
}
}  // namespace

ChannelSdkSandboxPanel::ChannelSdkSandboxPanel() {
    SetWantsUpdate(true);
    // Set here rather than at a later start step, so that Refresh can find the panel as soon as
    // the template has been instantiated.
    s_Instance = this;
}

ChannelSdkSandboxPanel::~ChannelSdkSandboxPanel() {
    // If a newer panel was constructed before this one goes, the pointer already names the newer
    // one and must stay.
    if (s_Instance == this)
        s_Instance = nullptr;
}

ChannelSdkSandboxPanel* ChannelSdkSandboxPanel::Instance() {
    return s_Instance;
}

// Without a desktop sandbox no panel is made. The instance is tested again after instantiating
// because the template may yield no panel; then nothing is shown and the next call tries again.
void ChannelSdkSandboxPanel::Refresh() {
    if (!Sdk::Current())
        return;
    if (!s_Instance)
        SandboxTemplates::InstantiateOverUi(kTemplateName);
    if (s_Instance)
        s_Instance->Show();
}

// Redraws everything from the sandbox's current state, so it may be called repeatedly, as it is
// during the video countdown. The panel keeps no copy of the open panel or the request.
void ChannelSdkSandboxPanel::Show() {
    Sdk* sdk = Sdk::Current();
    const Sdk::Panel panel = sdk ? sdk->OpenPanel() : Sdk::Panel::None;
    // The panel stays the last child, over windows opened since.
    Owner().SetAsLastSibling();
    // The stored preference is read on the first Show alone; from then on the bar's own active
    // state is what counts, and Btn_ToggleBar changes both together. With nothing stored, auto
    // mode gives 1 (folded) and manual mode 0 (open).
    if (!m_BarRead) {
        m_BarRead = true;
        const bool byDefault = sdk && sdk->GetMode() == Sdk::Mode::Auto;
        FoldBar(engine::Preferences::GetInt(kBarFoldedKey, byDefault ? 1 : 0) == 1);
    }
    SetActive(m_Blocker, panel != Sdk::Panel::None);
    SetActive(m_Login, panel == Sdk::Panel::Login);
    SetActive(m_Pay, panel == Sdk::Panel::Pay);
    SetActive(m_Video, panel == Sdk::Panel::Video);
    SetActive(m_Exit, panel == Sdk::Panel::Exit);
    const LanguageManager& texts = LanguageManager::Instance();
    // The pay request exists only while a payment waits; without one the old text is left in
    // place, under a panel that is normally hidden.
    if (engine::Text* detail = m_PayDetail.Get(); detail && sdk && sdk->PayRequest()) {
        const ChannelPayParams& p = *sdk->PayRequest();
        std::string line = texts.GetText("3263");
        line = ReplaceAll(line, "[name]", p.productName);
        line = ReplaceAll(line, "[price]", std::to_string(p.price));
        line = ReplaceAll(line, "[coins]", std::to_string(p.coinNum));
        detail->SetText(line);
    }
    if (engine::Text* countdown = m_VideoCountdown.Get(); countdown && sdk) {
        // Rounded up, so the display starts at the full length and does not reach 0 while time
        // remains: 3.0 shows 3, 2.1 shows 3, 0.4 shows 1.
        const int seconds = static_cast<int>(std::ceil(sdk->VideoSecondsLeft()));
        countdown->SetText(ReplaceAll(texts.GetText("3264"), "[sec]", std::to_string(seconds)));
    }
}

void ChannelSdkSandboxPanel::FoldBar(bool folded) {
    SetActive(m_Bar, !folded);
    if (engine::SceneObject* icon = m_BarTabIcon.Get())
        icon->Rect().SetLocalScale({folded ? -1.f : 1.f, 1.f});  // ">" opens, "<" folds
}

void ChannelSdkSandboxPanel::Btn_ToggleBar() {
    // The new state is the opposite of what is on screen: a visible bar gives folded = true and
    // stores 1, a hidden one gives false and stores 0.
    const bool folded = m_Bar && m_Bar->ActiveSelf();
    FoldBar(folded);
    engine::Preferences::SetInt(kBarFoldedKey, folded ? 1 : 0);
}

// Drives the sandbox's video countdown, which has no clock of its own: without a live panel in
// manual mode a video would not run out.
void ChannelSdkSandboxPanel::OnUpdate() {
    WithSdk([](Sdk& sdk) { sdk.Update(engine::Time::DeltaTime()); });
}

void ChannelSdkSandboxPanel::Btn_LogIn() {
    WithSdk([](Sdk& sdk) { sdk.ChooseLogin(Sdk::LoginChoice::LogIn); });
}
// Unlike the other two login choices, this one is accepted with no login waiting, so it can also
// imitate a switch made in the middle of play.
void ChannelSdkSandboxPanel::Btn_SwitchAccount() {
    WithSdk([](Sdk& sdk) { sdk.ChooseLogin(Sdk::LoginChoice::SwitchAccount); });
}
void ChannelSdkSandboxPanel::Btn_LoginFail() {
    WithSdk([](Sdk& sdk) { sdk.ChooseLogin(Sdk::LoginChoice::Fail); });
}
void ChannelSdkSandboxPanel::Btn_Pay() {
    WithSdk([](Sdk& sdk) { sdk.ChoosePay(Sdk::PayChoice::Pay); });
}
void ChannelSdkSandboxPanel::Btn_PayFail() {
    WithSdk([](Sdk& sdk) { sdk.ChoosePay(Sdk::PayChoice::Fail); });
}
// The game gets the same answer as for Btn_PayFail, success false; the two differ only in the
// choice passed.
void ChannelSdkSandboxPanel::Btn_PayCancel() {
    WithSdk([](Sdk& sdk) { sdk.ChoosePay(Sdk::PayChoice::Cancel); });
}
// Sends the game no answer at all: the purchase stays waiting there until Btn_DeliverOrder
// delivers the order.
void ChannelSdkSandboxPanel::Btn_PayPending() {
    WithSdk([](Sdk& sdk) { sdk.ChoosePay(Sdk::PayChoice::LeavePending); });
}
// Has no counterpart for a fully watched video: that answer comes from the countdown reaching
// zero.
void ChannelSdkSandboxPanel::Btn_VideoCloseEarly() {
    WithSdk([](Sdk& sdk) { sdk.ChooseVideo(Sdk::VideoChoice::CloseEarly); });
}
void ChannelSdkSandboxPanel::Btn_NoVideo() {
    WithSdk([](Sdk& sdk) { sdk.ChooseVideo(Sdk::VideoChoice::NoVideo); });
}
void ChannelSdkSandboxPanel::Btn_Exit() {
    WithSdk([](Sdk& sdk) { sdk.ChooseExit(true); });
}
void ChannelSdkSandboxPanel::Btn_ExitCancel() {
    WithSdk([](Sdk& sdk) { sdk.ChooseExit(false); });
}
void ChannelSdkSandboxPanel::Btn_Logout() {
    WithSdk([](Sdk& sdk) { sdk.Logout(); });
}
// Delivers one order per click, so several pending orders need several clicks.
void ChannelSdkSandboxPanel::Btn_DeliverOrder() {
    WithSdk([](Sdk& sdk) { sdk.DeliverPendingOrder(); });
}

// Lists the template references and button handlers under their member names. A new one of either
// kind belongs here as well, and a renamed member needs its string kept in step with whatever
// refers to it.
KEYHOLE_REGISTER(ChannelSdkSandboxPanel) {
    type.Field("m_Blocker", &ChannelSdkSandboxPanel::m_Blocker);
    type.Field("m_Login", &ChannelSdkSandboxPanel::m_Login);
    type.Field("m_Pay", &ChannelSdkSandboxPanel::m_Pay);
    type.Field("m_Video", &ChannelSdkSandboxPanel::m_Video);
    type.Field("m_Exit", &ChannelSdkSandboxPanel::m_Exit);
    type.Field("m_PayDetail", &ChannelSdkSandboxPanel::m_PayDetail);
    type.Field("m_VideoCountdown", &ChannelSdkSandboxPanel::m_VideoCountdown);
    type.Field("m_Bar", &ChannelSdkSandboxPanel::m_Bar);
    type.Field("m_BarTabIcon", &ChannelSdkSandboxPanel::m_BarTabIcon);
    type.Method("Btn_LogIn", &ChannelSdkSandboxPanel::Btn_LogIn);
    type.Method("Btn_SwitchAccount", &ChannelSdkSandboxPanel::Btn_SwitchAccount);
    type.Method("Btn_LoginFail", &ChannelSdkSandboxPanel::Btn_LoginFail);
    type.Method("Btn_Pay", &ChannelSdkSandboxPanel::Btn_Pay);
    type.Method("Btn_PayFail", &ChannelSdkSandboxPanel::Btn_PayFail);
    type.Method("Btn_PayCancel", &ChannelSdkSandboxPanel::Btn_PayCancel);
    type.Method("Btn_PayPending", &ChannelSdkSandboxPanel::Btn_PayPending);
    type.Method("Btn_VideoCloseEarly", &ChannelSdkSandboxPanel::Btn_VideoCloseEarly);
    type.Method("Btn_NoVideo", &ChannelSdkSandboxPanel::Btn_NoVideo);
    type.Method("Btn_Exit", &ChannelSdkSandboxPanel::Btn_Exit);
    type.Method("Btn_ExitCancel", &ChannelSdkSandboxPanel::Btn_ExitCancel);
    type.Method("Btn_Logout", &ChannelSdkSandboxPanel::Btn_Logout);
    type.Method("Btn_DeliverOrder", &ChannelSdkSandboxPanel::Btn_DeliverOrder);
    type.Method("Btn_ToggleBar", &ChannelSdkSandboxPanel::Btn_ToggleBar);
}
