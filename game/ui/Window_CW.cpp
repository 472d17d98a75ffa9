// See Window_CW.h.
#include "game/ui/Window_CW.h"
#include "game/core/GoldLedger.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/AppConst.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"

// Reuses one window for many questions. A Show method picks a layout through OpenCWOk or
// OpenCWYesNo, which also empties both actions, then writes the texts and stores its own actions;
// a button press takes the matching action out, closes the window and runs it. ShowRewardGold
// credits at once, while the other gold changes wait for Yes, and for a video also for its result.
// Labels in other windows are refreshed through WindowHooks, only when WindowManager already holds
// that window. The Show methods do not show the window themselves, so OpenWindow comes first.
KEYHOLE_REGISTER(Window_CW) {
    type.Base<WindowBase>();
    type.Field("m_CWTitleText", &Window_CW::m_CWTitleText);
    type.Field("m_CWContent", &Window_CW::m_CWContent);
    type.Field("m_CWOKText", &Window_CW::m_CWOKText);
    type.Field("m_CWYesText", &Window_CW::m_CWYesText);
    type.Field("m_CWNoText", &Window_CW::m_CWNoText);
    type.Field("m_CWYNGo", &Window_CW::m_CWYNGo);
    type.Field("m_CWOkGo", &Window_CW::m_CWOkGo);
    type.Field("m_MaskTrans", &Window_CW::m_MaskTrans);
    type.Method("Btn_CWYes", &Window_CW::Btn_CWYes);
    type.Method("Btn_CWCancel", &Window_CW::Btn_CWCancel);
}

namespace {
using engine::Log;

// The no-video notice: the log keeps the line the Chinese build shows, the screen the player's language.
constexpr const char* kNoAdLog = "暂时没有广告!";
constexpr const char* kNoAdTextId = "3300";
constexpr const char* kDeleteAllTextId = "3301";
constexpr const char* kRatedTextId = "4000";

std::string Text(TextID id) {
    return LanguageManager::Instance().GetText(id);
}

void Announce(NotificationName name) {
    NotificationCenter::Instance().DoNotificationCenter(name);
}

std::string Replace(std::string text, const std::string& placeholder, int value) {
    const std::string number = std::to_string(value);
    // Replaces every occurrence and resumes after the inserted digits, so they are not scanned
    // again. With "+[num] gold" and 50, the match at 1 gives "+50 gold" and the next search starts
    // at 3.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + number.size())) {
        text.replace(at, placeholder.size(), number);
    }
    return text;
}

void Floating(const std::string& text) {
    if (UIRoot::Instance)
        UIRoot::Instance->ShowFloatingText(text, true);
}

bool WindowExists(WindowName name) {
    WindowManager* windows = WindowManager::Existing();
    // True for a window made earlier, even if it is hidden now. Existing is used so that asking
    // does not create the manager.
    return windows && windows->FindWindow(name);
}

// A price below zero would add gold when subtracted.
bool RefuseNegative(const char* what, int amount) {
    // Zero passes as a valid amount; -5 is logged and refused.
    if (amount >= 0)
        return false;
    Log::Error(std::string(what) + ": refused a negative amount of gold (" + std::to_string(amount) + ")");
    return true;
}
}  // namespace

Window_CW* Window_CW::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_CW>(WindowName::Window_CW) : nullptr;
}

void Window_CW::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (m_MaskTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::SizeDelta);
}

// ---- buttons ----

void Window_CW::Btn_CWYes() {
    SoundManager::PlayButton();
    // Taken out of the member before it runs: the action may fill this dialog again, and the
    // layout methods clear m_YesCallback, which would destroy the function while it is executing.
    // A second press finds it empty and only closes.
    Action action = std::exchange(m_YesCallback, nullptr);
    // The answer not chosen is dropped too, so it cannot run on a later press.
    m_CancelCallback = nullptr;
    Close();
    if (action)
        action();
}

void Window_CW::Btn_CWCancel() {
    SoundManager::PlayButton();
    Action action = std::exchange(m_CancelCallback, nullptr);
    m_YesCallback = nullptr;
    Close();
    if (action)
        action();
}

// ---- layouts ----

void Window_CW::OpenCWOk() {
    if (m_CWOKText)
        Extension::SetText(*m_CWOKText, TextID::BtnYes);
    if (m_CWOkGo)
        m_CWOkGo->SetActive(true);
    if (m_CWYNGo)
        m_CWYNGo->SetActive(false);
    // Because the layout clears both actions, a Show method has to store its own after this call;
    // stored earlier they would be lost.
    m_YesCallback = nullptr;
    m_CancelCallback = nullptr;
}

void Window_CW::OpenCWYesNo() {
    if (m_CWYesText)
        Extension::SetText(*m_CWYesText, TextID::BtnYes);
    if (m_CWNoText)
        Extension::SetText(*m_CWNoText, TextID::BtnCancel);
    if (m_CWOkGo)
        m_CWOkGo->SetActive(false);
    if (m_CWYNGo)
        m_CWYNGo->SetActive(true);
    m_YesCallback = nullptr;
    m_CancelCallback = nullptr;
}

void Window_CW::SetTitle(const std::string& text) {
    if (m_CWTitleText)
        m_CWTitleText->SetText(text);
}

void Window_CW::SetContent(const std::string& text) {
    if (m_CWContent)
        m_CWContent->SetText(text);
}

// ---- dialogs ----

void Window_CW::ShowGoldNotEnough() {
    // Get Gold or Cancel: the player may close it without going to the store.
    OpenCWYesNo();
    SetTitle("");
    SetContent(Text(TextID::GoldNotEnough));
    // Has to follow OpenCWYesNo, which writes the plain Yes caption. The next dialog's layout call
    // puts that caption back.
    if (m_CWYesText)
        Extension::SetText(*m_CWYesText, TextID::BtnGetGold);
    // Runs after this dialog has closed. The hint list, if it was ever made, is closed before the
    // store opens.
    m_YesCallback = [] {
        WindowManager* windows = WindowManager::Instance();
        if (!windows)
            return;
        if (windows->FindWindow(WindowName::Window_Tips))
            windows->CloseWindow(WindowName::Window_Tips);
        windows->OpenWindowBase(WindowName::Window_Store);
    };
}

void Window_CW::ShowRewardGold(int Num) {
    // What was added: less than Num only at the largest balance.
    Num = GoldLedger::Credit(Num);
    if (WindowExists(WindowName::Window_Store))
        WindowHooks::Call(WindowHooks::RefreshStoreGold);
    OpenCWOk();
    SetTitle(Text(TextID::CongratulationTitle));
    SetContent(Replace(Text(TextID::RewardGold), "[num]", Num));
}

void Window_CW::ShowUseGoldConfirm(int ConsumeNum, Action YesCallback) {
    if (RefuseNegative("ShowUseGoldConfirm", ConsumeNum)) {
        // OpenWindow has shown the dialog before it is filled, so a refused request hides it
        // instead of leaving an earlier question on screen.
        Close();
        return;
    }
    // A balance equal to the price is enough: 50 gold for a price of 50 goes on to the question,
    // while 49 turns this same window into the not-enough-gold dialog.
    if (GameDataManager::Gold() < ConsumeNum) {
        ShowGoldNotEnough();
        return;
    }
    OpenCWYesNo();
    SetTitle("");
    SetContent(Replace(Text(TextID::UseGoldContent), "[consume]", ConsumeNum));
    m_YesCallback = [ConsumeNum, YesCallback = std::move(YesCallback)] {
        // The caller's action runs before the gold is spent, so it still sees the balance without
        // the price taken off.
        if (YesCallback)
            YesCallback();
        GoldLedger::Spend(ConsumeNum);
        if (WindowExists(WindowName::Window_Tips))
            WindowHooks::Call(WindowHooks::RefreshTipsGold);
    };
}

void Window_CW::ShowSkipConfirm(int ConsumeNum, Action YesCallback) {
    if (RefuseNegative("ShowSkipConfirm", ConsumeNum)) {
        Close();
        return;
    }
    // The balance is not compared here, unlike in ShowUseGoldConfirm; the question appears at any
    // balance and the Yes action decides.
    OpenCWYesNo();
    SetTitle("");
    SetContent(Replace(Text(TextID::SkipContent), "[consume]", ConsumeNum));
    if (m_CWYesText)
        Extension::SetText(*m_CWYesText, TextID::BtnSkip);
    m_YesCallback = [ConsumeNum, YesCallback = std::move(YesCallback)] {
        // Checked again on Yes: the balance may have changed while the dialog was up.
        if (GameDataManager::Gold() < ConsumeNum) {
            // The button has already closed the window by now, so it must be opened again before
            // it can show the shortage.
            if (Window_CW* again = OpenWindow())
                again->ShowGoldNotEnough();
            return;
        }
        if (YesCallback)
            YesCallback();
        GoldLedger::Spend(ConsumeNum);
    };
}

void Window_CW::ShowADConfirm(int Num) {
    OpenCWYesNo();
    SetTitle(Text(TextID::TrapedTitle));
    SetContent(Replace(Text(TextID::AdRewardGold), "[num]", Num));
    m_YesCallback = [this, Num] {
        // With no advertising hook the request goes down the failed-video path, so the player gets
        // the no-video notice and no gold.
        if (!WindowHooks::ShowRewardAd) {
            RewardVideoResult(Num, false);
            return;
        }
        // The result may arrive long after the press, when the window might be gone. The reference
        // is checked then, and a result without a window is dropped.
        engine::Ref<Window_CW> self(this);
        WindowHooks::ShowRewardAd(
            [self, Num](bool success) {
                if (Window_CW* window = self.Get())
                    window->RewardVideoResult(Num, success);
            },
            true);
    };
    // Announced only when the player declines the offer. A video that fails after Yes ends in
    // RewardVideoResult, which shows the notice and sends no cancellation.
    m_CancelCallback = [] { Announce(NotificationName::RewardVideoCancelled); };
}

void Window_CW::RewardVideoResult(int Num, bool success) {
    if (!success) {
        Log::Info(kNoAdLog);
        Floating(LanguageManager::Instance().GetText(kNoAdTextId));
        return;
    }
    // The balance and the video count are updated before the announcement and the refresh hooks,
    // so whatever reads them there gets the new values. A failed video returned above and does not
    // count.
    GoldLedger::Credit(Num);
    GameDataManager::SetAdCount(GameDataManager::AdCount() + 1);
    Floating(Replace(Text(TextID::RewardGold), "[num]", Num));
    Announce(NotificationName::RewardVideoGold);
    if (WindowExists(WindowName::Window_Store)) {
        WindowHooks::Call(WindowHooks::RefreshStoreFreeGold);
        WindowHooks::Call(WindowHooks::RefreshStoreGold);
    }
    if (WindowExists(WindowName::Window_Common))
        WindowHooks::Call(WindowHooks::NotifyHud);
}

void Window_CW::ShowAppraiseConfirm(int Num) {
    OpenCWYesNo();
    SetTitle("");
    // Paid once: afterwards the dialog thanks the player and promises nothing.
    if (GameDataManager::IsAppraise())
        SetContent(LanguageManager::Instance().GetText(kRatedTextId));
    else
        SetContent(Replace(Text(TextID::ApriseContent), "[num]", Num));
    m_YesCallback = [this, Num] { RatingReward(Num); };
}

void Window_CW::RatingReward(int Num) {
    AppConst::OpenLike();
    // The reward is paid once; later acceptances only open the page.
    if (GameDataManager::IsAppraise() || RefuseNegative("ShowAppraiseConfirm", Num))
        return;
    GoldLedger::Credit(Num);
    // Set before RatingGold is announced, so listeners already see the offer as used.
    GameDataManager::SetIsAppraise(true);
    Announce(NotificationName::RatingGold);
    if (WindowExists(WindowName::Window_Store))
        WindowHooks::Call(WindowHooks::RefreshStoreGold);
    Floating(Replace(Text(TextID::RewardGold), "[num]", Num));
}

void Window_CW::ShowAdEnough() {
    // No action is stored after the layout, so OK only plays the sound and closes; the same holds
    // for the other notices with an OK button.
    OpenCWOk();
    SetTitle("");
    SetContent(Text(TextID::AdEnough));
}

void Window_CW::ShowAdNotReady() {
    OpenCWOk();
    SetTitle("");
    SetContent(Text(TextID::AdNotReady));
}

void Window_CW::ShowDeleteSave(Action DeleteSave) {
    OpenCWYesNo();
    SetTitle("");
    SetContent(Text(TextID::DeleteSaveContent));
    // Moved in after OpenCWYesNo has cleared the slot. An empty action is accepted: Btn_CWYes
    // tests it, and Yes then just closes.
    m_YesCallback = std::move(DeleteSave);
}

void Window_CW::ShowDeleteAll(Action DeleteInfos) {
    OpenCWYesNo();
    SetTitle("");
    SetContent(LanguageManager::Instance().GetText(kDeleteAllTextId));
    m_YesCallback = std::move(DeleteInfos);
}

void Window_CW::ShowConnectionFailed() {
    OpenCWOk();
    SetTitle(Text(TextID::ConnectionFailedTitle));
    SetContent(Text(TextID::ConnectionFailedContent));
}

void Window_CW::ShowCongratulation(Action m_SelectFinishCallBack) {
    OpenCWYesNo();
    SetTitle(Text(TextID::CongratulationTitle));
    SetContent(Text(TextID::CongratulationContent));
    // Both answers return to the title and then run the caller's action; Yes opens the rating page
    // first. This one copies the action because the Cancel action below moves it, so their order
    // matters. A press clears both slots, so the caller's action runs for one answer only.
    m_YesCallback = [finish = m_SelectFinishCallBack] {
        AppConst::OpenLike();
        ChapterNavigation::BackToTitle();
        if (finish)
            finish();
    };
    m_CancelCallback = [finish = std::move(m_SelectFinishCallBack)] {
        ChapterNavigation::BackToTitle();
        if (finish)
            finish();
    };
}
