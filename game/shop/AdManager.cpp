// Advertising and the network guard; see AdManager.h.
#include "game/shop/AdManager.h"

#include <algorithm>
#include <memory>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/DelayCallAction.h"
#include "game/data/GameDataManager.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/ShopSettings.h"

// Answers requests for rewarded videos, hides the promotion images and covers play while the
// device is offline. A reward request is answered on the spot when ads are off, the limit is
// passed or there is no channel SDK; otherwise it goes to the channel with a callback that pays
// once. Separately, OnUpdate paces CheckNetWork, which shows or hides the panel from the current
// reachability. References come from the overlay through the fields registered here, and unset
// ones are skipped.
KEYHOLE_REGISTER(AdManager) {
    type.Field("NoNetWorkTipObj", &AdManager::NoNetWorkTipObj);
    type.Field("NoNetWorkTipTran", &AdManager::NoNetWorkTipTran);
    type.Field("m_Title", &AdManager::m_Title);
    type.Field("m_Content", &AdManager::m_Content);
    type.Field("m_BtnText", &AdManager::m_BtnText);
    type.Field("selfClueObj", &AdManager::selfClueObj);
    type.Field("selfClueAd_Image", &AdManager::selfClueAd_Image);
    type.Field("selfBannerAd_Image", &AdManager::selfBannerAd_Image);
    type.Method("Btn_BgTouch", &AdManager::Btn_BgTouch);
    type.Method("Btn_BtnExit", &AdManager::Btn_BtnExit);
    type.Method("Btn_SelfBottmBanner", &AdManager::Btn_SelfBottmBanner);
    type.Method("Btn_SelfCenterBanner", &AdManager::Btn_SelfCenterBanner);
    type.Method("CheckNetWork", &AdManager::CheckNetWork);
}

namespace {
using Log = engine::Log;

// Deactivates the whole object that carries the image, so its children go too; an unset reference
// is ignored.
void HideImage(engine::Image* image) {
    if (image)
        image->Owner().SetActive(false);
}
}  // namespace

AdManager::AdManager() {
    // Without this request OnUpdate would not run and the network guard would stay idle.
    SetWantsUpdate(true);
}

AdManager::~AdManager() {
    // Cleared only when it still points here, so destroying an old object does not drop a newer
    // one that has taken over Instance.
    if (Instance == this)
        Instance = nullptr;
}

void AdManager::OnCreate() {
    Instance = this;
}

void AdManager::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// SdkType gives None when there is no SDK object, so ads also count as off then. Free still counts
// as on.
bool AdManager::AdsOn() {
    return VeltrixSDK::SdkType() != IAPTYPE::None;
}

// ---- advertisements ----

void AdManager::ShowRewardAd(AdAction action, bool /*isDisplayForced*/) {
    // Used once: a second answer (a duplicate from the SDK) pays nothing.
    auto once = std::make_shared<AdAction>(std::move(action));
    // The callback may be copied, and all copies share the one action through the shared pointer.
    // The action is moved out and the shared slot emptied before the call, so a repeated answer,
    // even one made from inside the action, finds nothing to run. The explicit null matters
    // because a moved-from std::function has no guaranteed state.
    auto answer = [once](bool success) {
        AdAction call = std::move(*once);
        *once = nullptr;
        if (call)
            call(success);
        else
            Log::Warning("rewarded-video answer after the video was answered; ignored");
    };
    // With ads off the reward is granted without a video, and the action runs before ShowRewardAd
    // returns.
    if (!AdsOn()) {
        answer(true);
        return;
    }
    const IAPTYPE type = VeltrixSDK::SdkType();
    const int limit = type == IAPTYPE::AiBei ? ShopSettings::kAdLimitAiBei : ShopSettings::kAdLimit;
    // The limit depends on the purchase type, and Free skips it altogether. A refusal still
    // answers with false, so the caller is not left waiting.
    if (type != IAPTYPE::Free && GameDataManager::AdCount() > limit) {
        Log::Warning("rewarded video refused: " + std::to_string(GameDataManager::AdCount()) +
                     " videos paid today, the daily limit");
        answer(false);
        return;
    }
    ChannelSdkRegister* channel = ChannelSdkRegister::Instance();
    if (!channel) {
        Log::Error("ShowRewardAd: no channel SDK glue; no video");
        answer(false);
        return;
    }
    // From here the channel decides when the answer comes; callers must not assume it has arrived
    // when this returns.
    channel->OnShowAd(answer);
}

bool AdManager::IsRewardAdOk() const {
    if (!AdsOn())
        return true;
    ChannelSdkRegister* channel = ChannelSdkRegister::Instance();
    return channel ? channel->IsRewardAdReady() : true;
}

void AdManager::ShowBannerAd(bool /*isDisplayForced*/) {
    if (AdsOn())
        Log::Info("-------------------------显示 底部横条广告-------------");
}

// Hides only the overlay's own image, and with ads off leaves it as it is.
void AdManager::HideBannerAd() {
    if (!AdsOn())
        return;
    Log::Info("-------------------------隐藏 底部横条广告-------------");
    HideImage(selfBannerAd_Image.Get());
}

void AdManager::ShowClueAd(bool /*isDisplayForced*/) {
    if (AdsOn())
        Log::Info("-------------------------显示 中间方形广告-------------");
}

void AdManager::HideClueAd() {
    if (!AdsOn())
        return;
    Log::Info("-------------------------隐藏 中间方形广告-------------");
    HideImage(selfClueAd_Image.Get());
    HideImage(selfClueObj.Get());
}

void AdManager::Btn_BgTouch() {
    Log::Info("-------------------------方形广告背景 空白背景 点击 ------");
    HideClueAd();
}

void AdManager::Btn_BtnExit() {
    Log::Info("no network: the player quits");
    // The next frame, so the press finishes as every other button's does.
    auto quit = [] {
        // A QuitApplication function, when set, replaces the engine's own quit. With neither it
        // nor a running App, the press has no further effect.
        if (ChannelSdkRegister::QuitApplication)
            ChannelSdkRegister::QuitApplication();
        else if (engine::App* app = engine::App::Current())
            app->Quit(0);
    };
    // With no task object to wait on, the quit runs at once.
    if (DelayCallAction* tasks = DelayCallAction::Instance())
        tasks->DelayStart(1, quit);
    else
        quit();
}

// ---- network guard ----

void AdManager::OnUpdate() {
    const double now = engine::Time::GameTime();
    // attackTimer holds the time before which no check runs. A check at 10.0 sets it to 13.0: a
    // frame at 12.9 returns early, while one at 13.02 clears it to 0 and falls through to the next
    // check. The starting value 0 makes the first frame check immediately.
    if (attackTimer - now < 0)
        attackTimer = 0;
    else if (attackTimer != 0)
        return;
    CheckNetWork();
    attackTimer = now + kCheckSeconds;
}

bool AdManager::IsNoNetWorkShown() const {
    engine::SceneObject* panel = NoNetWorkTipObj.Get();
    return panel && panel->ActiveSelf();
}

// Tests only the start of the language name, so "zh", "zh-CN" and "zh-TW" all get the Chinese
// texts. An empty or unknown name falls through to English.
AdManager::NoNetWorkTexts AdManager::TextsFor(const std::string& systemLanguage) {
    if (systemLanguage.rfind("zh", 0) == 0) {
        return {"网络错误",
                "请打开网络后重启游戏，独立游戏不易，广告是我们唯一的收入来源，还请支持与理解，谢谢！",
                "退出游戏"};
    }
    if (systemLanguage.rfind("ja", 0) == 0) {
        return {"ネットワークエラー",
                "ネットを開けってゲームを再開してください、ゲームの開発をサポートしてありがとうございます。",
                "クローズ"};
    }
    return {"Network error",
            "Please enable network and try again, indie game development is not easy, please understand and "
            "support us!",
            "Exit"};
}

void AdManager::CheckNetWork() {
    VeltrixSDK* sdk = VeltrixSDK::Existing();
    // The guard does nothing until an SDK object exists and its switch is on, so being offline
    // before then shows no panel.
    if (!sdk || !sdk->StartNetWorkCheck)
        return;
    engine::SceneObject* panel = NoNetWorkTipObj.Get();
    // The panel closes by itself at the first check that finds a connection; the player need not
    // press anything.
    if (engine::Platform::InternetReachability() != engine::Reachability::NotReachable) {
        if (panel && panel->ActiveSelf()) {
            Log::Info("network is back; the no-network panel hides");
            panel->SetActive(false);
        }
        return;
    }
    const NoNetWorkTexts texts = TextsFor(engine::Platform::SystemLanguage());
    // A panel already showing is left alone, so texts, order and scale are set once per outage and
    // not at every check.
    if (!panel || panel->ActiveSelf())
        return;
    HideClueAd();
    Log::Info("no network during play; the no-network panel covers the screen");
    panel->SetActive(true);
    // Moved to the end of its siblings so that it is drawn over them.
    panel->SetAsLastSibling();
    if (m_Title)
        m_Title->SetText(texts.title);
    if (m_Content)
        m_Content->SetText(texts.content);
    if (m_BtnText)
        m_BtnText->SetText(texts.button);
    if (engine::SceneObject* scaled = NoNetWorkTipTran.Get()) {
        const engine::Vec2 size = Owner().Rect().Size();
        // Scales by the shorter side against 640 units: a 1280 x 720 owner gives 720 / 640 = 1.125
        // on both axes. A size of zero would shrink the content to nothing, so the scale is then
        // left as it was.
        const float s = std::min(size.x, size.y) / 640.f;
        if (s > 0)
            scaled->Rect().SetLocalScale({s, s});
    }
}
