// The bridge to the publishing platform's Android SDK: payment, exit, video, game-centre and
// privacy calls go to one Android-side object through the Java bridge, on Android only; answers
// come back as messages to the receiver object "DravoSDK" (Dravo_SDKReceiver). Off Android the
// calls do nothing, except the privacy dialog, which the desktop shows itself
// (DesktopPrivacyDialog), and ShowPrivacyWeb, which opens the browser. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/platform/PrivacyData.h"

class Dravo_SDK {
public:
    using PayResultEvent = std::function<void(bool success, const std::string& resultInfo)>;
    using Event = std::function<void()>;

    static constexpr const char* kReceiverName = "DravoSDK";

    // ---- calls ----
    static void Init();  // makes the receiver object and, on Android, the platform object
    static void leisureGameSubject();
    static void Pay(const std::string& json, PayResultEvent payResultEvent);
    static void CheckPay(PayResultEvent payResultEvent);
    static void ExitSDK(Event exitSDKEvent);
    static bool HasVideoAd();
    static bool HasNativeAd();
    static void ShowVideo(Event rewardEvent);
    static bool HasInterstAd() { return true; }
    static void ShowBanner() {}
    static void HideBanner() {}
    static void ShowInterstitial() {}
    static void ShowNativeAd() {}

    // ---- privacy ----
    // Consent given already ("GamePrivacyOk" = 1): onPrivacyCall runs at once. Without data the
    // game's own page is written to "termsandprivacy.html" and shown with the default texts.
    static void ShowPrivacy(std::optional<PrivacyData> privacyData, Event onPrivacyCall);
    static void ShowPrivacyWeb(const std::string& Url);
    static bool IsPrivacyAccepted();
    static std::string JoinProtocols(const PrivacyData& data);  // "a,b;u1,u2"
    static std::string PrivacyPageUrl();                        // file://<data folder>/termsandprivacy.html

    // The desktop's dialog for ShowPrivacy; accepting it sends "PrivacyCall" to the receiver.
    static inline std::function<void(const PrivacyData&)> DesktopPrivacyDialog;

    // ---- messages from the Android side (Dravo_SDKReceiver forwards them) ----
    static void onPayResultSuccess(const std::string& resultInfo);
    static void onPayResultFail(const std::string& resultInfo);
    static void onExitSDK(const std::string& str);
    static void onVideoReward(const std::string& str);
    static void PrivacyCall(const std::string& str);

    static void Reset();  // forgets callbacks and Android objects (tests)

private:
    static void CallPlatform(const std::string& method, const std::string& argument, bool hasArgument);
};
