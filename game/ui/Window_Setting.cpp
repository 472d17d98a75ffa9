// See Window_Setting.h.
#include "game/ui/Window_Setting.h"

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/LogViewer.h"
#include "game/audio/SoundManager.h"
#include "game/core/AppConst.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/TextID.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"

// Shows the player's settings and changes them from button presses. Values live in
// GameDataManager, LanguageManager and the engine's App, so a handler changes the value there
// first and then has the Refresh methods read it back into the texts. Init builds the knob's tween
// once and Open brings the texts up to date on each opening. RefreshLanguage does its work only
// when the language has changed and ends by calling hooks for the title window and the HUD, while
// RefreshOptions refills the three option rows every time.
KEYHOLE_REGISTER(Window_Setting) {
    type.Base<WindowBase>();
    type.Field("m_SoundTrigger", &Window_Setting::m_SoundTrigger);
    type.Field("m_TitleText", &Window_Setting::m_TitleText);
    type.Field("m_LanguageTitleText", &Window_Setting::m_LanguageTitleText);
    type.Field("m_LanguageText", &Window_Setting::m_LanguageText);
    type.Field("m_SoundTitleText", &Window_Setting::m_SoundTitleText);
    type.Field("m_SoundText", &Window_Setting::m_SoundText);
    type.Field("m_MaskTrans", &Window_Setting::m_MaskTrans);
    type.Field("m_LanguageBgTrans", &Window_Setting::m_LanguageBgTrans);
    type.Field("m_SoundBtnTrans", &Window_Setting::m_SoundBtnTrans);
    type.Field("m_HorizontalGo", &Window_Setting::m_HorizontalGo);
    type.Field("m_PrivacyGo", &Window_Setting::m_PrivacyGo);
    type.Method("Btn_SoundClick", &Window_Setting::Btn_SoundClick);
    type.Method("Btn_LanguageClick", &Window_Setting::Btn_LanguageClick);
    type.Method("Btn_Like", &Window_Setting::Btn_Like);
    type.Method("Btn_MoreGame", &Window_Setting::Btn_MoreGame);
    type.Method("Btn_Store", &Window_Setting::Btn_Store);
    type.Method("Btn_Home", &Window_Setting::Btn_Home);
    type.Method("Btn_Privacy", &Window_Setting::Btn_Privacy);
    type.Method("Btn_Terms", &Window_Setting::Btn_Terms);
    type.Method("Btn_Permission", &Window_Setting::Btn_Permission);
    type.Method("Btn_LogViewer", &Window_Setting::Btn_LogViewer);
    type.Field("m_TextSpeedTitleText", &Window_Setting::m_TextSpeedTitleText);
    type.Field("m_TextSpeedText", &Window_Setting::m_TextSpeedText);
    type.Field("m_TextSpeedBgTrans", &Window_Setting::m_TextSpeedBgTrans);
    type.Field("m_HighlightTitleText", &Window_Setting::m_HighlightTitleText);
    type.Field("m_HighlightText", &Window_Setting::m_HighlightText);
    type.Field("m_HighlightBgTrans", &Window_Setting::m_HighlightBgTrans);
    type.Field("m_FullscreenTitleText", &Window_Setting::m_FullscreenTitleText);
    type.Field("m_FullscreenText", &Window_Setting::m_FullscreenText);
    type.Field("m_FullscreenBgTrans", &Window_Setting::m_FullscreenBgTrans);
    type.Method("Btn_TextSpeedClick", &Window_Setting::Btn_TextSpeedClick);
    type.Method("Btn_HighlightClick", &Window_Setting::Btn_HighlightClick);
    type.Method("Btn_FullscreenClick", &Window_Setting::Btn_FullscreenClick);
}

// ---- lifecycle ----

void Window_Setting::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (m_MaskTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::SizeDelta);
    if (m_SoundBtnTrans) {
        // The tween's callbacks reach the window through a Ref and do nothing when it gives null,
        // so they do not rely on a bare this pointer.
        engine::Ref<Window_Setting> self(this);
        auto enable = [self] {
            if (Window_Setting* window = self.Get())
                window->EnableSoundTrigger();
        };
        // One tween serves both directions: forward to X 23 for off, backwards to the starting
        // place for on. It must outlive its first run, hence SetAutoKill(false), and it starts
        // paused so that nothing slides before a press. Either end of the slide calls enable,
        // which makes the switch pressable again.
        m_SoundTweener = engine::ObjectTweens::MoveAnchoredX(*m_SoundBtnTrans, kKnobOffX, kKnobSeconds)
                             .SetAutoKill(false)
                             .SetLifetime(*this)
                             .OnComplete(enable)
                             .OnRewind(enable)
                             .SetPaused(true);
    }
    // Sound on needs no move, since the knob's place in the template is the on end.
    if (GameDataManager::IsOpenSound()) {
        if (m_SoundText)
            m_SoundText->SetText("ON");
    } else {
        if (m_SoundText)
            m_SoundText->SetText("OFF");
        // Jumps to the off end without a slide, so the next press can play the tween backwards
        // from there.
        m_SoundTweener.Complete();
    }
}

void Window_Setting::Open() {
    WindowBase::Open();
    // Returns early when the language is unchanged, which is why the option rows need their own
    // call next.
    RefreshLanguage();
    RefreshOptions();  // fullscreen may have changed by key since the last opening
}

namespace {
// Fills one option row. The caption and the choice may each be null; without a choice text the
// plate keeps its size, as there is nothing to measure.
void FillRow(engine::Text* caption, const char* captionId, engine::Text* choice, const std::string& choiceId,
             engine::SceneObject* plate) {
    const LanguageManager& texts = LanguageManager::Instance();
    if (caption)
        caption->SetText(texts.GetText(captionId));
    if (!choice)
        return;
    // Must come before the plate is sized, because PreferredWidth is asked about the new text.
    choice->SetText(texts.GetText(choiceId));
    if (plate) {
        engine::RectTransform& rect = plate->Rect();
        // Leaves 50 units beyond the text and keeps the height: a text 80 wide gives a plate 130
        // wide.
        rect.SetSizeDelta({choice->PreferredWidth() + 50.f, rect.SizeDelta().y});
    }
}
}  // namespace

void Window_Setting::RefreshOptions() {
    // The choice's text id is computed: speed 2 looks up TextSpeedBase + 2, so the ids of the
    // speeds must follow one another in the order of the speeds.
    FillRow(m_TextSpeedTitleText.Get(), TextIds::TextSpeedTitle, m_TextSpeedText.Get(),
            std::to_string(TextIds::TextSpeedBase + GameDataManager::TextSpeed()), m_TextSpeedBgTrans.Get());
    FillRow(m_HighlightTitleText.Get(), TextIds::HighlightTitle, m_HighlightText.Get(),
            GameDataManager::ShowHotspots() ? TextIds::SwitchOn : TextIds::SwitchOff,
            m_HighlightBgTrans.Get());
    // With no App running the row reads as switched off.
    const engine::App* app = engine::App::Current();
    FillRow(m_FullscreenTitleText.Get(), TextIds::FullscreenTitle, m_FullscreenText.Get(),
            app && app->IsFullscreen() ? TextIds::SwitchOn : TextIds::SwitchOff, m_FullscreenBgTrans.Get());
}

void Window_Setting::RefreshLanguage() {
    const int language = LanguageManager::Instance().CurrentLanguage();
    // m_NowLanguage is the language the texts were last filled in. It starts at 0, so the first
    // call fills them for any other language number.
    if (m_NowLanguage == language)
        return;
    if (m_TitleText)
        Extension::SetText(*m_TitleText, TextID::SettingTitle);
    if (m_LanguageTitleText)
        Extension::SetText(*m_LanguageTitleText, TextID::LanguageTitle);
    if (m_SoundTitleText)
        Extension::SetText(*m_SoundTitleText, TextID::SoundTitle);
    if (m_LanguageText) {
        Extension::SetText(*m_LanguageText, TextID::Language);
        if (m_LanguageBgTrans) {
            engine::RectTransform& plate = m_LanguageBgTrans->Rect();
            plate.SetSizeDelta({m_LanguageText->PreferredWidth() + 50.f, plate.SizeDelta().y});
        }
    }
    // Recorded before the hooks run, so a call that comes back here from one of them returns at
    // once.
    m_NowLanguage = language;
    RefreshOptions();
    WindowHooks::Call(WindowHooks::RefreshTitleLanguage);
    WindowManager* windows = WindowManager::Existing();
    // The HUD is told only while Window_Common is found; the title hook is called regardless.
    if (windows && windows->FindWindow(WindowName::Window_Common))
        WindowHooks::Call(WindowHooks::RefreshHudLanguage);
}

// ---- which buttons show ----

void Window_Setting::HomeShow() {
    // Both this and OtherShow set both rows, so the result does not depend on which of them ran
    // before.
    if (m_HorizontalGo)
        m_HorizontalGo->SetActive(false);
    if (m_PrivacyGo)
        m_PrivacyGo->SetActive(true);
}

void Window_Setting::OtherShow() {
    if (m_HorizontalGo)
        m_HorizontalGo->SetActive(true);
    if (m_PrivacyGo)
        m_PrivacyGo->SetActive(true);
}

// ---- buttons ----

void Window_Setting::EnableSoundTrigger() {
    if (m_SoundTrigger)
        m_SoundTrigger->SetRaycastTarget(true);
}

void Window_Setting::Btn_SoundClick() {
    // Blocks further presses while the knob slides, about a quarter of a second; the tween's end
    // callbacks lift the block.
    if (m_SoundTrigger)
        m_SoundTrigger->SetRaycastTarget(false);
    SoundManager* sound = SoundManager::Instance();
    // Reads the setting as it was before the press; each branch stores the opposite and then moves
    // the knob, music and label to match.
    if (GameDataManager::IsOpenSound()) {
        GameDataManager::SetIsOpenSound(false);
        m_SoundTweener.PlayForward();
        if (sound)
            sound->PauseBGM();
        if (m_SoundText)
            m_SoundText->SetText("OFF");
    } else {
        GameDataManager::SetIsOpenSound(true);
        m_SoundTweener.PlayBackwards();
        if (sound)
            sound->PlayBGM();
        if (m_SoundText)
            m_SoundText->SetText("ON");
    }
    // Without a knob there is no tween to give the switch back.
    if (!m_SoundTweener)
        EnableSoundTrigger();
    // Played after the setting has flipped, unlike in the other handlers, so this sound is
    // requested under the new setting.
    SoundManager::PlayButton();
}

void Window_Setting::Btn_LanguageClick() {
    SoundManager::PlayButton();
    // The next of the seven languages, each shown in its own name; written where the first
    // launch writes its choice, so it holds across launches.
    const int now = LanguageManager::Instance().CurrentLanguage();
    // Steps by one and wraps: from Last the next is First. A current number that is not valid also
    // goes to First, so the stored value is always one of the valid range.
    const int next = LanguageCode::IsValid(now) && now < LanguageCode::Last ? now + 1 : LanguageCode::First;
    GameDataManager::SetLanguage(next);
    // Has to stand between storing and refreshing: RefreshLanguage compares CurrentLanguage with
    // m_NowLanguage and would return early if the manager still gave the old number.
    LanguageManager::Instance().GetLanguageInfo();
    engine::Log::Info(std::string("language chosen: ") + LanguageCode::Name(next));
    RefreshLanguage();  // this window, the title window and the HUD
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshLanguage);
}

void Window_Setting::Btn_Like() {
    SoundManager::PlayButton();
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindowBase(WindowName::Window_Link);
}

void Window_Setting::Btn_MoreGame() {
    SoundManager::PlayButton();
    AppConst::OpenMoreGame();
}

void Window_Setting::Btn_Store() {
    SoundManager::PlayButton();
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindowBase(WindowName::Window_Store);
}

void Window_Setting::Btn_Home() {
    SoundManager::PlayButton();
    ChapterNavigation::BackToTitle();
    Close();
}

void Window_Setting::Btn_Privacy() {
    // Opens a page from the player's own data folder, so it needs termsandprivacy.html to have
    // been put there beforehand; the next two handlers use addresses from AppConst instead.
    AppConst::Open(
        engine::Platform::FileUrl(engine::Platform::PersistentDataPath() / "termsandprivacy.html"));
}

void Window_Setting::Btn_Terms() {
    AppConst::Open(AppConst::TermsUrl);
}

// Opens the page at PrivacyUrl; the Window_Permission notice is not involved.
void Window_Setting::Btn_Permission() {
    AppConst::Open(AppConst::PrivacyUrl);
}

void Window_Setting::Btn_TextSpeedClick() {
    SoundManager::PlayButton();
    // The remainder wraps the last speed, kTextSpeedCount - 1, back to 0.
    GameDataManager::SetTextSpeed((GameDataManager::TextSpeed() + 1) % GameDataManager::kTextSpeedCount);
    RefreshOptions();
}

void Window_Setting::Btn_HighlightClick() {
    SoundManager::PlayButton();
    // Stored before the refresh, since RefreshOptions reads ShowHotspots again to name the choice.
    GameDataManager::SetShowHotspots(!GameDataManager::ShowHotspots());
    RefreshOptions();
    WindowHooks::Call(WindowHooks::NotifyHud);  // its reveal button comes or goes
}

void Window_Setting::Btn_FullscreenClick() {
    SoundManager::PlayButton();
    if (engine::App* app = engine::App::Current())
        app->SetFullscreen(!app->IsFullscreen());
    // Asks the App for its state afresh rather than assuming the switch took effect.
    RefreshOptions();
}

void Window_Setting::Btn_LogViewer() {
    ++showLogCount;
    // The count is raised before the test: presses 1 to 10 only count, the 11th makes 11 > 10 and
    // opens the viewer. It then starts again from 0, so another 11 are needed. Open does not reset
    // it, so presses from separate openings add up.
    if (showLogCount > kLogViewerPresses) {
        showLogCount = 0;
        engine::LogViewer::Open();
    }
}
