// The application object; see GameManager.h.
#include "game/boot/GameManager.h"

#include <limits>

#include <optional>

#include "engine/assets/PlatformFolder.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/boot/Wiring.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/DailyReset.h"
#include "game/core/LaunchErrorScreen.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/hints/Window_Common.h"
#include "game/i18n/LanguageManager.h"
#include "game/mission/Guide.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/platform/PlatformBridges.h"
#include "game/platform/SDK_Init.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPManager.h"
#include "game/shop/PurchaseCredit.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/title/Window_Start.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

namespace {
using Log = engine::Log;
constexpr int kFrameRate = 60;
constexpr int kBuyOneAfterLaunches = 4;  // the fifth launch in a row offers the gift pack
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
    ChapterNavigation::Install();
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
    Wiring::ConnectSaveStore();
    Wiring::ConnectHud();
    GameDataManager::Init();

    // 2. Chapter 1 is always open.
    GameDataManager::SaveSetting("Mission0", "1");

    // Texts draw with the fonts shipped in the "others" bundle; without them the system copies serve.
    UseShippedFonts();

    // 3. The UI root from its template; from here on damaged-save notices reach the screen.
    Guide::Connect();
    if (UIRoot* root = UIRoot::CreateFromTemplate()) {
        root->Init();
        Wiring::ConnectFloatingText();
    }
    // 4. Window templates start preloading.
    if (WindowManager* windows = WindowManager::Instance())
        windows->Init();
    Wiring::ConnectChapters();
    // 5. Chapter templates start preloading.
    if (MissionManager* missions = MissionManager::Instance())
        missions->Init();
    // 6. Listener and music and effect sources.
    if (SoundManager* sound = SoundManager::Instance())
        sound->Init();
    // 7. Language (chosen on the first launch) and the text tables, before the title window opens.
    LanguageManager::Instance().Init();
    // 8. The publisher SDK with the UI root's canvas (its overlay follows 0.1 s later), then analytics.
    SDK_Init::SDKInit(UIRoot::Instance ? UIRoot::Instance->Owner().GetComponent<engine::Canvas>() : nullptr);
    GameAnalysis::Init();
    Wiring::ConnectShop();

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
    Wiring::ConnectLatePayments();

    // Save notices raised before the texts were loaded (a damaged or unreadable "Setting").
    GameDataManager::FlushNotices();

    m_InitDone = true;
    Log::Info("start-up finished");
    // The consent dialog on the first launch, until it is accepted.
    PlatformBridges::ShowPrivacyUntilAccepted();
}

void GameManager::ServerBackInfo() {
    DailyReset::Run();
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
    if (IsPurchasing ? IsPurchasing() : PurchaseUnderWay())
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
            OpenFirstBuyWindow();
        else
            Window_FirstBuy::OpenWindow();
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

bool GameManager::PurchaseUnderWay() {
    return IAPManager::Instance().IsPurchasing() || GameAnalysis::IsPurchaseWaiting();
}

bool GameManager::TitleWindowActive() {
    Window_Start* start = Window_Start::GetWindow();
    return start && start->Owner().ActiveInHierarchy();
}
