// The application object; see GameManager.h.
#include "game/core/GameManager.h"

#include <limits>

#include <optional>

#include "engine/assets/PlatformFolder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/chapters/ChapterHud.h"
#include "game/chapters/Mission1.h"
#include "game/chapters/Pop1DrawLock.h"
#include "game/chat/Window_Chat.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/LaunchErrorScreen.h"
#include "game/core/LocalClock.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/hints/SkipManager.h"
#include "game/hints/TipManager.h"
#include "game/hints/Window_AlreadyBuyTip.h"
#include "game/hints/Window_Common.h"
#include "game/i18n/LanguageManager.h"
#include "game/locks/LockBase.h"
#include "game/mission/Guide.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/PlatformBridges.h"
#include "game/platform/SDK_Init.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPConfig.h"
#include "game/shop/PurchaseCredit.h"
#include "game/shop/ShopHooks.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_CW.h"
#include "game/ui/Window_Start.h"

namespace {
using Log = engine::Log;
constexpr int kFrameRate = 60;
constexpr int kBuyOneAfterLaunches = 4;          // the fifth launch in a row offers the gift pack
constexpr const char* kComingSoonText = "3500";  // "the next chapter is coming soon"
}  // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() {
    if (s_Instance == this) {
        s_Instance = nullptr;
        engine::AssetBundle::SetDamageHandler(nullptr);
    }
}

void GameManager::OnCreate() {
    s_Instance = this;
    // Entries are read on first use, so damage can surface after start-up: the same notice.
    engine::AssetBundle::SetDamageHandler([this](const engine::AssetBundle&, const std::string& problem) {
        const bool shown = !m_LaunchProblems.empty();
        m_LaunchProblems.push_back(problem);
        if (shown)
            return;
        Log::Error("the game stopped: a bundle file is damaged; saves are kept as they were");
        LaunchErrorScreen::Show(m_LaunchProblems);
    });
    ApplicationObject::Set(&Owner());
    engine::Time::SetTargetFrameRate(kFrameRate);
    // Bundles open on their own threads in the engine and the desktop player keeps running in
    // the background anyway, so there is no loading priority or background flag to set here.
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    bundles->Init();
    // The built-in resources (products table, publisher overlay, privacy page) sit beside the bundles.
    if (!engine::Resources::IsOpen())
        engine::Resources::Open(
            engine::PlatformFolder::ResourcesFile(engine::Platform::StreamingAssetsPath()).string());
    for (AssetBundleNames name : kAllAssetBundleNames) bundles->LoadAssetBundleAsync(name);
    engine::StartRoutine(*this, WaitForLoadAllAssetBundles());
}

engine::Routine GameManager::WaitForLoadAllAssetBundles() {
    for (;;) {
        AssetBundleManager* bundles = AssetBundleManager::Existing();
        if (bundles && !bundles->IsLoadAseetBundle())
            break;
        co_await engine::NextFrame{};
    }
    m_LaunchProblems = AssetBundleManager::Existing()->LaunchProblems();
    if (!m_LaunchProblems.empty()) {
        ShowLaunchError();
        co_return;
    }
    Init();
}

void GameManager::ShowLaunchError() {
    for (const std::string& problem : m_LaunchProblems) Log::Error(problem);
    Log::Error("start-up stopped: the game cannot run without its asset bundles; no save file was touched");
    LaunchErrorScreen::Show(m_LaunchProblems);
}

void GameManager::ConnectSaveStore() {
    FileUtils::SetPersistentDataPath(engine::Platform::PersistentDataPath().string());
    GameDataManager::TableReader = [](const std::string& tableName) -> std::optional<std::string> {
        AssetBundleManager* bundles = AssetBundleManager::Existing();
        if (!bundles)
            return std::nullopt;
        std::shared_ptr<engine::TextAsset> text =
            bundles->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, tableName);
        if (!text)
            return std::nullopt;
        return text->Text();
    };
    GameDataManager::SpriteLoader = [](const std::string& spriteName) -> SpriteHandle {
        AssetBundleManager* bundles = AssetBundleManager::Existing();
        return bundles ? bundles->LoadAsset<engine::Sprite>(AssetBundleNames::textures, spriteName) : nullptr;
    };
}

void GameManager::ConnectHud() {
    LockBase::HideSkipBtn = [] {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->HideSkipBtn();
    };
    MissionBase::RefreshHudName = [](MissionBase& mission) {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->RefreshName(mission.GetMissionName());
    };
    WindowHooks::NotifyHud = [] {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->Notify();
    };
    WindowHooks::RefreshHudLanguage = [] {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->RefreshLanguageText();
    };
    // Chapter scripts: skip offers, the gift offer, bought hints, and whether a hint can be bought.
    ChapterHud::ShowSkip = [](const std::string& id, std::function<void()> callback,
                              std::function<bool()> usable) {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->ShowSkip(id, std::move(callback), std::move(usable));
    };
    ChapterHud::HideSkip = [] {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->HideSkipBtn();
    };
    ChapterHud::OpenGift = [] {
        if (!Window_Common::GetWindow() || !Window_Common::OpenGift)
            return false;
        Window_Common::OpenGift();
        return true;
    };
    ChapterHud::HintStepsUsable = [] {
        Window_Common* hud = Window_Common::GetWindow();
        TipManager* tips = TipManager::Existing();
        if (!hud || !hud->Owner().ActiveInHierarchy() || !tips || !tips->GetMissionAreadyBuyTips(1).empty())
            return false;
        // The hint viewer offers the first hint still to be had; the tutorial buys it.
        for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(1)) {
            if (Window_AlreadyBuyTip::IsCanBuy(*row))
                return GameDataManager::Gold() >= row->Gold();
        }
        return false;
    };
    WindowHooks::ClearTips = [] {
        if (TipManager* tips = TipManager::Existing())
            tips->ClearData();
    };
    // The rewarded video is the advertising manager's (ShopHooks::Install).
}

void GameManager::UseShippedFonts() {
    const LoadedAssetBundle* others = nullptr;
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    if (bundles && bundles->GetLoadedAssetBundle(AssetBundleNames::others, others) && others &&
        others->m_AssetBundle && engine::FontLibrary::UseBundle(*others->m_AssetBundle)) {
        return;
    }
    engine::Log::Warning("the others bundle has no fonts; texts use the system fonts");
}

void GameManager::Init() {
    if (m_InitStarted)
        return;
    m_InitStarted = true;

    // 1. Save store: settings file, bag item and chat tables.
    ConnectSaveStore();
    // The hint catalogue, then the skip table, load last.
    GameDataManager::HintAndSkipTablesLoader = [] {
        if (TipManager* tips = TipManager::Instance())
            tips->Init("TipConfig", "Tipsword");
        if (SkipManager* skips = SkipManager::Instance())
            skips->Init("SkipConfig");
    };
    ConnectHud();
    GameDataManager::Init();

    // 2. Chapter 1 is always open.
    GameDataManager::SaveSetting("Mission0", "1");

    // Texts draw with the fonts shipped in the "others" bundle; without them the system copies serve.
    UseShippedFonts();

    // 3. The UI root from its template; from here on damaged-save notices reach the screen.
    Guide::Connect();
    if (UIRoot* root = UIRoot::CreateFromTemplate()) {
        root->Init();
        GameDataManager::FloatingTextShower = [](const std::string& textId) {
            if (UIRoot::Instance)
                UIRoot::Instance->ShowFloatingText(LanguageManager::Instance().GetText(textId), true);
        };
    }
    // 4. Window templates start preloading.
    if (WindowManager* windows = WindowManager::Instance())
        windows->Init();
    // Chapter scripts reach the chat window through their seams.
    Pop1DrawLock::StartChat = [](const std::string& id, std::function<void()> done, bool save) {
        Window_Chat::StartChat(id, std::move(done), save);
    };
    Pop1DrawLock::ShowGuideClick = [](engine::Vec2 pos, float /*radius*/, const std::string& name,
                                      int /*type*/) { Mission1::GuideClick(pos, name, nullptr); };
    // A chapter not built yet leads back to the title window with a notice, not to a black screen.
    MissionManager::MissionMissing = [](MissionName) {
        if (GameManager* game = GameManager::Instance())
            game->BackToStart();
        if (UIRoot::Instance)
            UIRoot::Instance->ShowTop(kComingSoonText);
    };
    WindowHooks::ChargeStartChat = [](const std::string& id, bool save) {
        return Window_Chat::ChargeStartChat(id, save);
    };
    WindowHooks::SetChatFinish = [](std::function<void()> done) {
        Window_Chat::SetFinishCallBack(std::move(done));
    };
    WindowHooks::CloseChat = [] {
        if (WindowManager* windows = WindowManager::Instance())
            if (windows->FindWindow(WindowName::Window_Chat))
                windows->CloseWindow(WindowName::Window_Chat);
    };
    // 5. Chapter templates start preloading.
    if (MissionManager* missions = MissionManager::Instance())
        missions->Init();
    // 6. Listener and music and effect sources.
    if (SoundManager* sound = SoundManager::Instance())
        sound->Init();
    // 7. Language (chosen on the first launch) and the text tables, before the title window opens.
    LanguageManager::Instance().Init();
    // 8. The publisher SDK with the UI root's canvas (its overlay follows 0.1 s later), then analytics.
    PanelBase::SetUserLevel = &GameAnalysis::SetUserLevel;
    SDK_Init::SDKInit(UIRoot::Instance ? UIRoot::Instance->Owner().GetComponent<engine::Canvas>() : nullptr);
    // The store, purchases and advertising answer the screens' hooks from here on.
    ShopHooks::Install();

    // 9. First install and daily reset; the title window reads ServerBackInfo.
    ServerBackInfo();

    // 10. The title window.
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindow<Window_Start>(WindowName::Window_Start);

    // 11. The remove-ads flag is cleared at every start.
    GameDataManager::SetIsBuyAd(false);

    // 12. Launch counter.
    const int stored = GameDataManager::GetSetttingInt("GoInGameCount", 0);
    const int launches = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    GameDataManager::SaveSetting("GoInGameCount", SaveText::FromInt(launches));
    GameDataManager::IsShowBuyOne = launches > kBuyOneAfterLaunches;

    // 13. Payments no purchase of this run waits for (orders left over from an earlier run).
    ChannelSdkRegister::OnExtraGameData = [](bool /*success*/, const std::string& productNumber) {
        GameManager* game = GameManager::Instance();
        const IAPConfig* products = IAPConfig::Shipped();
        if (!game || !products)
            return;
        const int id = SaveText::ParseInt(productNumber).value_or(0);
        game->BuyPuoductCall(true, products->ResultFor(id, VeltrixSDK::SdkType()), nullptr);
    };

    // Save notices raised before the texts were loaded (a damaged or unreadable "Setting").
    GameDataManager::FlushNotices();

    m_InitDone = true;
    Log::Info("start-up finished");
    // The consent dialog on the first launch, until it is accepted.
    PlatformBridges::ShowPrivacyUntilAccepted();
}

void GameManager::ServerBackInfo() {
    GameDataManager::ServerBackInfo = true;
    const LocalNow now = LocalClock::Now();
    GameDataManager::ServerTime = now.serverTime;

    if (!GameDataManager::GetSetttingData("SaveInstallTime", false)) {
        GameDataManager::SaveSetting("InstallTime", SaveText::FromInt(GameDataManager::ServerTime));
        GameDataManager::SaveSetting("SaveInstallTime", "1");
        GameDataManager::SetGold(3);
    }

    GameDataManager::IsShowAd = true;

    // Each part is compared on its own, as the stamp always was: a clock set back within the
    // year keeps the counters, one set back into an earlier year with a later month resets them.
    const YesterdayTime stored =
        SaveText::ParseYesterdayTime(GameDataManager::GetSetttingData("YesterdayTime", "0#0#0"));
    const LocalDay today = now.day;
    if (stored.year >= today.year && stored.month >= today.month && stored.dayOfYear >= today.dayOfYear)
        return;
    GameDataManager::SetMissionShowAdCount(8);
    GameDataManager::SetUnLockMitiAdCount(5);
    GameDataManager::SetAdCount(0);
    GameDataManager::SaveSetting("YesterdayTime",
                                 SaveText::FormatYesterdayTime({today.year, today.month, today.dayOfYear}));
}

void GameManager::StartMission(int MissionIndex) {
    if (GameDataManager::MissionFileName(MissionIndex).empty()) {
        Log::Error("StartMission: there is no chapter " + std::to_string(MissionIndex));
        return;
    }
    // 1. The chapter's values and bag list; a chapter whose save cannot be read stays shut (told).
    GameDataManager::GetMissionDatas(MissionIndex);
    if (!GameDataManager::IsMissionReadable())
        return;
    // 2. A bag window made earlier is emptied and refilled from the loaded list.
    if (Window_Bag* bag = OperationBase::Bag())
        bag->ResetBagInfo();  // ResetBagInfo starts with Clear
    // 3. The chapter last entered.
    GameDataManager::SetLastMission(MissionIndex);
    // 4. The title window closes; the bag, then the HUD open.
    if (WindowManager* windows = WindowManager::Instance()) {
        if (windows->FindWindow(WindowName::Window_Start))
            windows->CloseWindow(WindowName::Window_Start);
        windows->OpenWindow<Window_Bag>(WindowName::Window_Bag);
    }
    Window_Common::OpenWindow();
    // 5. The chapter itself.
    if (MissionManager* missions = MissionManager::Instance())
        missions->OpenMission(static_cast<MissionName>(MissionIndex));
    // 6. The publisher SDK's network watch.
    if (VeltrixSDK* sdk = VeltrixSDK::Instance())
        sdk->StartNetWorkCheck = true;
}

void GameManager::GoTo(int MissionIndex, bool IsSave) {
    if (GameDataManager::MissionFileName(MissionIndex).empty()) {
        Log::Error("GoTo: there is no chapter " + std::to_string(MissionIndex));
        return;
    }
    // 1. The chapter last entered.
    if (IsSave)
        GameDataManager::SetLastMission(MissionIndex);
    // 2. The chapter's values and bag list; a chapter whose save cannot be read stays shut (told).
    GameDataManager::GetMissionDatas(MissionIndex);
    if (!GameDataManager::IsMissionReadable())
        return;
    // 3. The bag window is emptied and refilled from the loaded list.
    if (Window_Bag* bag = OperationBase::Bag())
        bag->ResetBagInfo();  // ResetBagInfo starts with Clear
    // 4. The chapter itself.
    if (MissionManager* missions = MissionManager::Instance())
        missions->OpenMission(static_cast<MissionName>(MissionIndex));
    // 5. The target chapter counts as unlocked.
    GameDataManager::SaveSetting("Mission" + std::to_string(MissionIndex), "1");
    // 6. The hidden title window shows this chapter when the player returns.
    if (Window_Start* start = Window_Start::GetWindow())
        start->RefreshMission(MissionIndex);
}

void GameManager::BackToStart() {
    if (MissionManager* missions = MissionManager::Existing())
        missions->CloseMissionNow();
    if (WindowManager* windows = WindowManager::Instance())
        windows->CloseWindow(WindowName::Window_Bag);
    if (Window_Common* hud = Window_Common::GetWindow())
        hud->Close();
    if (WindowManager* windows = WindowManager::Instance())
        windows->OpenWindow<Window_Start>(WindowName::Window_Start);
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    // Before start-up no chapter can be running, and the settings are not read yet.
    if (!m_InitDone)
        return;
    if (IsPurchasing && IsPurchasing())
        return;
    if (IsTitleWindowActive ? IsTitleWindowActive() : TitleWindowActive())
        return;
    // No chapter on screen is the title's case too, whichever window shows.
    MissionManager* missions = MissionManager::Existing();
    if (!missions || !missions->m_MissionNow)
        return;

    // The player leaves a running chapter: the launch streak starts again.
    GameDataManager::IsShowBuyOne = false;
    GameDataManager::SaveSetting("GoInGameCount", "0");

    if (GameDataManager::GetOpreationData("WatchChat30") &&
        !GameDataManager::GetSetttingData("BuyGift", false)) {
        if (OpenFirstBuyWindow)
            OpenFirstBuyWindow();  // Window_FirstBuy, once the store exists
    }
}

void GameManager::GameTimeScale(float Scale) {
    engine::Time::SetTimeScale(Scale);
    if (SoundManager* sound = SoundManager::Existing())
        sound->SetPitch(Scale);
}

void GameManager::BuyPuoductCall(bool isSuss, const IAPResult& iAPResult, engine::Component* storeItem) {
    if (!isSuss) {
        // A refused payment is the channel's or the player's answer, not a fault.
        Log::Warning("购买失败!");
        return;
    }
    PurchaseCredit::Apply(iAPResult, storeItem);
}

bool GameManager::TitleWindowActive() {
    Window_Start* start = Window_Start::GetWindow();
    return start && start->Owner().ActiveInHierarchy();
}
