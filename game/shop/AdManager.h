// The game's one entry for advertisements and the network guard, on the publisher overlay's
// "AD_Prefab". Rewarded videos go to the channel SDK (ChannelSdkRegister::OnShowAd) within the
// daily limit; banner, square and interstitial calls only log and hide the overlay's own
// promotion images. Once a chapter has started (VeltrixSDK::StartNetWorkCheck), every 3 s of
// game time it checks reachability and covers play with the no-network panel while offline.
#pragma once

#include <functional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AdManager : public engine::Component {
    KEYHOLE_COMPONENT(AdManager)

public:
    using AdAction = std::function<void(bool success)>;
    static constexpr float kCheckSeconds = 3.f;

    AdManager();
    ~AdManager() override;

    static inline AdManager* Instance = nullptr;  // set when created

    // ---- advertisements ----
    static bool AdsOn();                                       // the purchase type is not None
    void ShowRewardAd(AdAction action, bool isDisplayForced);  // action runs once
    bool IsRewardAdOk() const;
    void ShowBannerAd(bool isDisplayForced);
    void HideBannerAd();
    void ShowClueAd(bool isDisplayForced);
    void HideClueAd();
    void ShowInterstitialAd_WaitTime(bool /*isDisplayForced*/) {}
    void ShowInterstitialAd(bool /*isDisplayForced*/) {}
    void ShowRewardAd2(bool /*isDisplayForced*/) {}

    // ---- network guard ----
    void CheckNetWork();
    bool IsNoNetWorkShown() const;
    struct NoNetWorkTexts {
        std::string title, content, button;
    };
    static NoNetWorkTexts TextsFor(const std::string& systemLanguage);  // Chinese, Japanese, else English

    // ---- buttons ----
    void Btn_BgTouch();
    void Btn_BtnExit();  // quits the application
    void Btn_SelfBottmBanner() {}
    void Btn_SelfCenterBanner() {}

    // ---- set in the overlay ----
    engine::Ref<engine::SceneObject> NoNetWorkTipObj;
    engine::Ref<engine::SceneObject> NoNetWorkTipTran;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Content;
    engine::Ref<engine::Text> m_BtnText;
    engine::Ref<engine::Image> selfClueObj;
    engine::Ref<engine::Image> selfClueAd_Image;
    engine::Ref<engine::Image> selfBannerAd_Image;

    double attackTimer = 0.0;  // game time of the next network check; 0 when due

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
