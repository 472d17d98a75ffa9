// Start-up wiring; see Wiring.h.
#include "game/boot/Wiring.h"

#include <optional>
#include <utility>

#include "engine/assets/TextAsset.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "game/bag/Window_Bag.h"
#include "game/boot/GameManager.h"
#include "game/boot/ShopHooks.h"
#include "game/chat/Window_Chat.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/NotificationCenter.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/hints/SkipManager.h"
#include "game/hints/TipManager.h"
#include "game/hints/Window_AlreadyBuyTip.h"
#include "game/hints/Window_Common.h"
#include "game/i18n/LanguageManager.h"
#include "game/locks/LockBase.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPConfig.h"
#include "game/title/Window_Start.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"

namespace {
// Installs the callbacks through which the save store, locks, chapters, bag, dialogs and payments
// reach code above them. The callbacks look up their window or manager when they run, so they can
// be set before it exists, and most do nothing while it is absent. Assigning a hook replaces the
// previous one, but bus subscriptions would pile up, so ConnectShop removes its own before adding
// them. The address of this constant is the subscription key; its value plays no part.
const int kAnalyticsListener = 0;  // the bus's key for the analytics subscriptions
}  // namespace

// Reads no table itself: tables, sprites and the hint data are fetched when GameDataManager calls
// these functions, by which time the bundles must be loaded.
void Wiring::ConnectSaveStore() {
    FileUtils::SetPersistentDataPath(engine::Platform::PersistentDataPath().string());
    // A missing bundle manager and a missing text asset both come back as nullopt, so a table that
    // exists but is empty can still be told apart from one that could not be read.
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
    // Gives a null handle when there is no bundle manager, so callers must accept a sprite that is
    // not there.
    GameDataManager::SpriteLoader = [](const std::string& spriteName) -> SpriteHandle {
        AssetBundleManager* bundles = AssetBundleManager::Existing();
        return bundles ? bundles->LoadAsset<engine::Sprite>(AssetBundleNames::textures, spriteName) : nullptr;
    };
    // The hint catalogue, then the skip table, load last.
    GameDataManager::HintAndSkipTablesLoader = [] {
        // The two managers are checked separately: without the hint catalogue the skip table still
        // loads.
        if (TipManager* tips = TipManager::Instance())
            tips->Init("TipConfig", "Tipsword");
        if (SkipManager* skips = SkipManager::Instance())
            skips->Init("SkipConfig");
    };
}

void Wiring::ConnectHud() {
    LockBase::HideSkipBtn = [] {
        if (Window_Common* hud = Window_Common::GetWindow())
            hud->HideSkipBtn();
    };
    // The chapter passes itself in, so the HUD shows the name of the chapter that asked and needs
    // no lookup of the current one.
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
    WindowHooks::RefreshTipsGold = [] {
        // The gold total refreshed here belongs to the bought-hints window, not to the HUD, hence
        // the different lookup.
        if (Window_AlreadyBuyTip* tips = Window_AlreadyBuyTip::GetWindow())
            tips->RefreshToalGold();
    };
    WindowHooks::ClearTips = [] {
        if (TipManager* tips = TipManager::Existing())
            tips->ClearData();
    };
    WindowHooks::RefreshTitleLanguage = [] {
        if (Window_Start* start = Window_Start::GetWindow())
            start->RefreshLanguage();
    };
    // The rewarded video is the advertising manager's (ShopHooks::Install).
}

void Wiring::ConnectFloatingText() {
    // Callers pass a text id, not finished words; it is translated at the moment of showing, so
    // the notice follows the language set then. Without a UI root the notice is dropped.
    GameDataManager::FloatingTextShower = [](const std::string& textId) {
        if (UIRoot::Instance)
            UIRoot::Instance->ShowFloatingText(LanguageManager::Instance().GetText(textId), true);
    };
}

void Wiring::ConnectChapters() {
    // The bag's popup items open and close the chapter's popups.
    Window_Bag::OpenChapterBagPop = [](const std::string& name) {
        if (MissionManager* missions = MissionManager::Instance())
            missions->OpenBagPop(name);
    };
    Window_Bag::CloseChapterPop = [] {
        if (MissionManager* missions = MissionManager::Existing())
            missions->ClosePop();
    };
    // The result must be passed back: false means no chat started, and a caller that then waited
    // for the chat's finish could wait for nothing.
    WindowHooks::ChargeStartChat = [](const std::string& id, bool save) {
        return Window_Chat::ChargeStartChat(id, save);
    };
    WindowHooks::SetChatFinish = [](std::function<void()> done) {
        Window_Chat::SetFinishCallBack(std::move(done));
    };
    WindowHooks::CloseChat = [] {
        // The chat is looked up first so that closing is requested only when the window exists.
        if (WindowManager* windows = WindowManager::Instance())
            if (windows->FindWindow(WindowName::Window_Chat))
                windows->CloseWindow(WindowName::Window_Chat);
    };
}

void Wiring::ConnectShop() {
    // The dialogs announce their economic moments on the bus; the analytics layer reports them.
    NotificationCenter& bus = NotificationCenter::Instance();
    // Removal names only the key, not an event, so this one call covers the three subscriptions
    // below.
    bus.RemoveObserver(&kAnalyticsListener);  // a second start-up in one process subscribes once
    bus.addObserver([](const std::any&) { GameAnalysis::VideoGetGold(); }, &kAnalyticsListener,
                    NotificationName::RewardVideoGold);
    bus.addObserver([](const std::any&) { GameAnalysis::VideoCanael(); }, &kAnalyticsListener,
                    NotificationName::RewardVideoCancelled);
    bus.addObserver([](const std::any&) { GameAnalysis::AppraiseGetGold(); }, &kAnalyticsListener,
                    NotificationName::RatingGold);
    // The store, purchases and advertising answer the screens' hooks from here on.
    ShopHooks::Install();
}

void Wiring::ConnectLatePayments() {
    // Payments no purchase of this run waits for (orders left over from an earlier run).
    ChannelSdkRegister::OnExtraGameData = [](bool /*success*/, const std::string& productNumber) {
        GameManager* game = GameManager::Instance();
        const IAPConfig* products = IAPConfig::Shipped();
        if (!game || !products)
            return;
        // Text that does not parse as a number becomes id 0 and still goes through the product
        // lookup.
        const int id = SaveText::ParseInt(productNumber).value_or(0);
        // The result is looked up by product id and channel SDK type together. The null last
        // argument says that no product button in the store belongs to this payment.
        game->BuyPuoductCall(true, products->ResultFor(id, VeltrixSDK::SdkType()), nullptr);
    };
}
