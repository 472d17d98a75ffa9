// See Window_Start.h.
#include "game/title/Window_Start.h"
#include "game/core/GoldLedger.h"

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/AppConst.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/DailyReset.h"
#include "game/data/ChapterTable.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/TextID.h"
#include "game/mission/MissionManager.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/Dravo_SDK.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/ui/StoryWait.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_CW.h"
#include "game/ui/Window_Setting.h"

// Runs the title screen: it picks a chapter, starts it through the channel login, and wipes saved
// progress on request. Init takes the selection from the last chapter entered; Open then fills in
// the texts and music. m_SelectIndex is the shared state: the arrows change it, RefreshMission
// redraws picture, name, padlock and arrows from it, and the picture press and DeleteSave act on
// it. Both ways of starting a chapter end in StartMission. Unlock flags live in the settings, so
// code here that changes them calls RefreshMission afterwards to update the padlock.
KEYHOLE_REGISTER(Window_Start) {
    type.Base<WindowBase>();
    type.Field("m_MissionImage", &Window_Start::m_MissionImage);
    type.Field("m_MissionLock", &Window_Start::m_MissionLock);
    type.Field("m_MoreGameTrigger", &Window_Start::m_MoreGameTrigger);
    type.Field("m_Next", &Window_Start::m_Next);
    type.Field("m_Prev", &Window_Start::m_Prev);
    type.Field("m_MissionName", &Window_Start::m_MissionName);
    type.Field("m_MissionSprites", &Window_Start::m_MissionSprites);
    type.Field("m_BgTrans", &Window_Start::m_BgTrans);
    type.Field("m_MaskTrans", &Window_Start::m_MaskTrans);
    type.Field("m_MissionSelectPanel", &Window_Start::m_MissionSelectPanel);
    type.Field("m_TitleImage", &Window_Start::m_TitleImage);
    type.Field("m_OppoGo", &Window_Start::m_OppoGo);
    type.Field("m_DebugGo", &Window_Start::m_DebugGo);
    type.Method("Btn_MissionNext", &Window_Start::Btn_MissionNext);
    type.Method("Btn_MissionClick", &Window_Start::Btn_MissionClick);
    type.Method("Btn_OpenMissionPanel", &Window_Start::Btn_OpenMissionPanel);
    type.Method("Btn_CloseMissionPanel", &Window_Start::Btn_CloseMissionPanel);
    type.Method("Btn_DeleteMissionInfo", &Window_Start::Btn_DeleteMissionInfo);
    type.Method("Btn_DeleteInfos", &Window_Start::Btn_DeleteInfos);
    type.Method("Btn_Store", &Window_Start::Btn_Store);
    type.Method("Btn_SettingClick", &Window_Start::Btn_SettingClick);
    type.Field("m_CompletedMark", &Window_Start::m_CompletedMark);
    type.Method("Btn_Like", &Window_Start::Btn_Like);
    type.Method("Btn_MoreGame", &Window_Start::Btn_MoreGame);
    type.Method("Btn_Restore", &Window_Start::Btn_Restore);
    type.Method("Btn_Open_leisureGameSubject", &Window_Start::Btn_Open_leisureGameSubject);
    type.Method("Btn_UnlockAll", &Window_Start::Btn_UnlockAll);
    type.Method("Btn_AddGold", &Window_Start::Btn_AddGold);
}

namespace {

constexpr const char* kLockedText = "4105";  // "locked: finish the previous chapter first"
using engine::Log;

// The flag is the setting "Mission" plus the zero-based index, so index 2 reads "Mission2"; with
// false passed as the fallback, a chapter never unlocked stays locked.
bool Unlocked(int index) {
    return GameDataManager::GetSetttingData("Mission" + std::to_string(index), false);
}

std::string ChapterName(int index) {
    return LanguageManager::Instance().GetText(ChapterNameIdText(index));
}

// The flag's presence is what counts, not its value, so a bare --debug-buttons is enough. Without
// a running app the developer buttons stay hidden.
bool DebugButtonsWanted() {
    engine::App* app = engine::App::Current();
    return app && app->Flag("debug-buttons").has_value();
}
}  // namespace

Window_Start* Window_Start::GetWindow() {
    WindowManager* windows = WindowManager::Existing();
    return windows ? dynamic_cast<Window_Start*>(windows->FindWindow(WindowName::Window_Start)) : nullptr;
}

// ---- lifecycle ----

void Window_Start::Init(WindowName Name) {
    WindowBase::Init(Name);
    // DeleteSave and DeleteInfos store -1 here, so after a deletion the next Init falls back to
    // index 0.
    const int last = GameDataManager::LastMission();
    // A stored index outside the picture list selects chapter 1.
    m_SelectIndex = (last >= 0 && last < ChapterCount()) ? last : 0;
    if (UIRoot* root = UIRoot::Instance) {
        if (m_BgTrans)
            root->CoverScreen(*m_BgTrans, UIRoot::CoverBy::Scale);
        if (m_MaskTrans)
            root->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::Scale);
    }
    if (m_DebugGo)
        m_DebugGo->SetActive(DebugButtonsWanted());
    if (m_MissionSelectPanel)
        m_MissionSelectPanel->SetActive(false);
    RefreshMission(m_SelectIndex);
    RefreshCompleted();
}

// Reads the setting anew on each call, so it is called again after whatever can change the mark: a
// new language, a full wipe and the end of the finale.
void Window_Start::RefreshCompleted() {
    if (!m_CompletedMark)
        return;
    m_CompletedMark->Owner().SetActive(GameDataManager::IsGameCompleted());
    m_CompletedMark->SetText(LanguageManager::Instance().GetText(TextIds::CompletedMark));
}

void Window_Start::Open() {
    WindowBase::Open();
    RefreshLanguage();
    if (m_MoreGameTrigger)
        m_MoreGameTrigger->SetEnabled(GameDataManager::ServerBackInfo && GameDataManager::IsShowAd);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM(SoundName::bgm1);
    if (m_OppoGo)
        m_OppoGo->SetActive(GameAnalysis::GetChannel() == "OPPO");
}

// ---- texts and chapter picker ----

void Window_Start::RefreshLanguage() {
    // The language in use, not the stored one: after a wipe the stored code is -1 until the
    // next start, and the texts on screen are still in the language loaded.
    const int language = LanguageManager::Instance().CurrentLanguage();
    if (m_NowLanguage == language)
        return;
    m_NowLanguage = language;
    if (m_MissionName)
        m_MissionName->SetText(ChapterName(m_SelectIndex));
    RefreshCompleted();
    if (!m_TitleImage)
        return;
    const char* logo = language == 1 ? "Logo_Cn" : "logo_EN";
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    std::shared_ptr<engine::Sprite> sprite =
        bundles ? bundles->LoadAsset<engine::Sprite>(AssetBundleNames::textures, logo) : nullptr;
    if (!sprite) {
        Log::Error(std::string("title window: the textures bundle has no logo \"") + logo + "\"");
        return;
    }
    m_TitleImage->SetSprite(sprite);
    m_TitleImage->SetNativeSize();
}

void Window_Start::ShowPicture(int index) {
    if (!m_MissionImage || index < 0 || index >= ChapterCount())
        return;
    m_MissionImage->SetSprite(m_MissionSprites[static_cast<std::size_t>(index)].asset);
}

// A refused index leaves the screen as it was. An accepted one becomes the selection, and the
// padlock is worked out from the stored flag each time, so a call with the same index is how a
// changed unlock reaches the screen.
void Window_Start::RefreshMission(int index) {
    if (index < 0 || index >= ChapterCount()) {
        Log::Error("title window: there is no chapter picture " + std::to_string(index));
        return;
    }
    m_SelectIndex = index;
    ShowPicture(index);
    if (m_MissionName)
        m_MissionName->SetText(ChapterName(index));
    if (m_MissionLock)
        m_MissionLock->Owner().SetActive(!Unlocked(index));
    // The arrows vanish at the ends: with 4 pictures, index 0 hides m_Prev and index 3 hides
    // m_Next.
    if (m_Prev)
        m_Prev->Owner().SetActive(index > 0);
    if (m_Next)
        m_Next->Owner().SetActive(index < ChapterCount() - 1);
}

void Window_Start::Btn_MissionNext(int value) {
    SoundManager::PlayButton();
    const int n = ChapterCount();
    if (n == 0)
        return;
    // C++ keeps the sign in a remainder, so n is added before the second one. With 4 pictures,
    // stepping -1 from 0 gives -1 % 4 = -1, then 3 % 4 = 3; stepping +1 from 3 gives 0. An empty
    // picture list has returned above, since a remainder by zero is undefined.
    m_SelectIndex = ((m_SelectIndex + value) % n + n) % n;
    RefreshMission(m_SelectIndex);
}

void Window_Start::Btn_MissionClick() {
    SoundManager::PlayButton();
    // StartMission does not look at the unlock flag, so this test is what keeps a locked chapter
    // from starting.
    if (!Unlocked(m_SelectIndex)) {
        ShowLocked();
        return;
    }
    // The offer comes with the chapter, after its intro: under it, it would lose its presses.
    StartMission(m_SelectIndex, [] { OpenFirstBuyIfNotBought(); });
}

void Window_Start::Btn_OpenMissionPanel() {
    SoundManager::PlayButton();
    // Until this flag is set, the play button skips the picker and starts index 0 directly; the
    // offer then follows only if "WatchChat30" is recorded.
    if (GameDataManager::GetSetttingData("Mission1Finish", false)) {
        if (m_MissionSelectPanel)
            m_MissionSelectPanel->SetActive(true);
        RefreshMission(m_SelectIndex);
        return;
    }
    StartMission(0, [] {
        if (GameDataManager::GetOpreationData("WatchChat30"))
            OpenFirstBuyIfNotBought();
    });
}

void Window_Start::ShowLocked() {
    // A press on a locked chapter says so: the padlock shakes and a line tells what opens it.
    if (UIRoot::Instance)
        UIRoot::Instance->ShowTop(kLockedText);
    engine::Image* lock = m_MissionLock.Get();
    if (!lock)
        return;
    if (m_LockShake.IsActive())
        m_LockShake.Complete();  // back to rest before shaking again
    // The tween's life is tied to the padlock object, so it does not go on turning an object that
    // is gone. The handle is kept so that the next press can complete a shake still running.
    m_LockShake = engine::ObjectTweens::ShakeRotation(lock->Owner(), kLockShakeSeconds, kLockShakeDegrees)
                      .SetLifetime(lock->Owner());
}

// Static, and called from lambdas that capture nothing, so it does not need the title window to be
// open still. A bought gift ends it before anything is queued.
void Window_Start::OpenFirstBuyIfNotBought() {
    if (GameDataManager::GetSetttingData("BuyGift", false))
        return;
    // A chapter's intro (and its chat) would cover the offer and take its presses: it waits.
    StoryWait::OpenAfterStory([] { Window_FirstBuy::OpenWindow(); });
}

void Window_Start::Btn_CloseMissionPanel() {
    SoundManager::PlayButton();
    if (m_MissionSelectPanel)
        m_MissionSelectPanel->SetActive(false);
}

void Window_Start::StartMission(int index, std::function<void()> then) {
    // Holds the index and follow-up by value and no pointer to the window, because a login may
    // answer after this function has returned. The chapter starts before the follow-up, so an
    // offer opened there finds the intro to wait for.
    auto start = [index, then = std::move(then)] {
        ChapterNavigation::Start(index);
        if (then)
            then();
    };
    ChannelSdkRegister* channel = ChannelSdkRegister::Instance();
    if (!channel) {
        Log::Error("title window: no channel SDK glue to log in with; the chapter does not start");
        return;
    }
    if (channel->IsLoginSuc()) {
        start();
        return;
    }
    // A failed or cancelled login never runs the action, so the chapter does not start.
    channel->OnLoginClick(start);
}

// ---- deleting progress ----

void Window_Start::Btn_DeleteMissionInfo() {
    SoundManager::PlayButton();
    // The answer comes after this function has returned, so the lambda holds a Ref and checks it:
    // if the window was destroyed meanwhile, nothing is deleted.
    if (Window_CW* dialog = Window_CW::OpenWindow())
        dialog->ShowDeleteSave([self = engine::Ref<Window_Start>(this)] {
            if (Window_Start* start = self.Get())
                start->DeleteSave();
        });
}

// The chapter cleared is the one selected when the dialog is confirmed, as the index is read here
// and not at the button press.
void Window_Start::DeleteSave() {
    GameDataManager::ClearMissionDatas(m_SelectIndex);
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClearAll();
    GameDataManager::SetLastMission(-1);
}

void Window_Start::Btn_DeleteInfos() {
    SoundManager::PlayButton();
    if (Window_CW* dialog = Window_CW::OpenWindow())
        dialog->ShowDeleteAll([self = engine::Ref<Window_Start>(this)] {
            if (Window_Start* start = self.Get())
                start->DeleteInfos();
        });
}

void Window_Start::DeleteInfos() {
    // Read before the wipe and written back after it, so the player's sound choice outlives the
    // cleared settings.
    const bool sound = GameDataManager::IsOpenSound();
    FileManager::DeleteFile(GameDataManager::kSettingFileName);
    // Goes by the chapter table, not the picture list, so a chapter without a picture is cleared
    // too.
    for (int i = 0; i < ChapterTable::Count(); ++i) GameDataManager::ClearMissionDatas(i);
    GameDataManager::ClearSettingData();
    GameDataManager::ClearMissionData();
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClearAll();
    // Comes after the clearing, which would otherwise take the flag away again: without it the
    // first chapter would be locked like the rest.
    GameDataManager::SaveSetting("Mission0", "1");
    WindowHooks::Call(WindowHooks::ClearTips);
    GameDataManager::SetIsOpenSound(sound);
    GameDataManager::SetLastMission(-1);
    // The first-install step at once: the starting gold is there now, and nothing earned
    // before the next launch is overwritten by it then.
    DailyReset::Run();
    RefreshMission(0);
    RefreshCompleted();
}

// ---- other buttons ----

void Window_Start::Btn_Store() {
    SoundManager::PlayButton();
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindowBase(WindowName::Window_Store);
}

void Window_Start::Btn_SettingClick() {
    SoundManager::PlayButton();
    WindowManager* windows = WindowManager::Instance();
    if (Window_Setting* setting =
            windows ? windows->OpenWindow<Window_Setting>(WindowName::Window_Setting) : nullptr)
        setting->HomeShow();
}

void Window_Start::Btn_Like() {
    SoundManager::PlayButton();
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindowBase(WindowName::Window_Link);
}

void Window_Start::Btn_MoreGame() {
    SoundManager::PlayButton();
    AppConst::OpenMoreGame();
}

void Window_Start::Btn_Restore() {
    SoundManager::PlayButton();
    WindowHooks::Call(WindowHooks::RestorePurchases);
}

void Window_Start::Btn_Open_leisureGameSubject() {
    Dravo_SDK::leisureGameSubject();
}

void Window_Start::Btn_UnlockAll() {
    for (int i = 0; i < ChapterTable::Count(); ++i)
        GameDataManager::SaveSetting("Mission" + std::to_string(i), "1");
    // This is the flag Btn_OpenMissionPanel tests before it shows the picker.
    GameDataManager::SaveSetting("Mission1Finish", "True");
    RefreshMission(m_SelectIndex);
}

void Window_Start::Btn_AddGold() {
    GoldLedger::Credit(500);
}
