// The channel SDK as the game sees it: initialise, log in and out, pay, show a rewarded video,
// submit role data and run the exit flow. Answers come back through the handlers, always on
// the main thread and never inside the request that caused them. The desktop build installs
// DesktopChannelSdk (the sandbox); tests install a fake; an Android port installs the real one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/platform/ChannelGameData.h"
#include "game/platform/ChannelLoginResult.h"
#include "game/platform/ChannelPayParams.h"
#include "game/platform/ChannelRewardVideoParam.h"

class ChannelSdkInterface {
public:
    struct Handlers {
        std::function<void(const ChannelLoginResult&)> onLogin;
        std::function<void()> onLogout;
        std::function<void(const ChannelRewardVideoParam&)> onRewardVideo;
        // {"success": bool, "productID": text or number, "orderID": text (optional)}
        std::function<void(const std::string& json)> onPay;
    };
    using ExitAnswer = std::function<void(bool handled)>;  // false: the game quits by itself

    virtual ~ChannelSdkInterface() = default;

    // ---- the SDK in use (none until installed) ----
    static ChannelSdkInterface* Current();
    static void Install(std::unique_ptr<ChannelSdkInterface> sdk);  // replaces the one in use

    // ---- requests ----
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Pay(const ChannelPayParams& params) = 0;
    virtual void ShowRewardVideo(const ChannelRewardVideoParam& param) = 0;
    virtual void SubmitGameData(const ChannelGameData& data) = 0;
    virtual void Exit(ExitAnswer answer) = 0;
    // The paid order's credit is saved: the SDK may stop delivering it (a real SDK's consume).
    virtual void FinishOrder(const std::string& /*orderId*/) {}
};
