// The game's glue to the channel SDK (ChannelSdkInterface::Current()): login, payment,
// rewarded video, role data and the exit flow on the back key. Stands on the persistent root
// "ChannelSdkRegister" made at launch; answers arrive on the main thread.
// Each answer is used once: a login action runs once, a video answer pays once. A payment
// answer for the waiting purchase goes to it; any other successful one (an order left pending
// earlier, or one a newer purchase replaced) goes to OnExtraGameData. An answer with an order
// ID is credited at most once across runs (CreditedOrders) and the SDK is told to finish the
// order once that credit is saved; one without an ID after a purchase of this run is taken for
// a duplicate and ignored.
#pragma once

#include <functional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

struct IAPItem;

class ChannelSdkRegister : public engine::Component {
    KEYHOLE_COMPONENT(ChannelSdkRegister)

public:
    using LoginAction = std::function<void()>;
    using BuyResult = std::function<void(bool success, const std::string& productNumber)>;
    using AdResult = std::function<void(bool success)>;
    using ExtraGameData = std::function<void(bool success, const std::string& productNumber)>;

    static constexpr std::string_view kObjectName = "ChannelSdkRegister";

    ChannelSdkRegister();
    ~ChannelSdkRegister() override;

    // ---- the one glue object ----
    static ChannelSdkRegister* Instance();  // none until it has started (the frame after Create)
    static ChannelSdkRegister* Create();    // the persistent root with this component; once

    // ---- login (title window) ----
    void OnLoginClick(LoginAction login);  // login runs once, when a login succeeds
    bool IsLoginSuc() const { return _isLoginSuc; }

    // ---- payment (purchase entry) ----
    // iapItem none (a product the table lacks): buyResult(false, "") at once, nothing is sent.
    // A purchase still waiting is replaced; its order stays creditable when its answer comes.
    void BuyProduct(const IAPItem* iapItem, BuyResult buyResult);
    void OnPayClick(int Price, int ID, const std::string& ProductName, const std::string& ProductDesc,
                    int buyNum);
    bool IsPurchaseWaiting() const { return m_PurchaseWaiting; }
    const std::string& BuyID() const { return m_BuyID; }

    // ---- rewarded video (advertising) ----
    void OnShowAd(AdResult AdResult);  // AdResult runs once with the answer
    bool IsRewardAdReady() const { return true; }

    // ---- exit flow and role data ----
    void ExitGame();  // the channel SDK's exit flow (back key); then role data type 5
    void SubmitGameDataAfferent(int type);
    void SubmitGameDataAfferent();  // the order check: type 3, sets IsSubmitGameDataAfferent

    // Set at start-up to credit a payment no purchase of this run waits for.
    static inline ExtraGameData OnExtraGameData;
    // How the game quits when the SDK leaves the exit to it; unset: the app runner's Quit(0).
    static inline std::function<void()> QuitApplication;
    // Whether start-up has finished; before, login and logout answers only record the flag.
    static inline std::function<bool()> IsStartupDone;

    bool IsSubmitGameDataAfferent = false;

    // ---- answers from the channel SDK (public for the SDKs and tests) ----
    void OnLoginResult(bool isSuc, bool isSwitchAccount);
    void OnLogout();
    void OnRewardVideoResult(bool success);
    void OnPayResult(const std::string& json);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    LoginAction _loginAction;
    bool _isLoginSuc = false;
    void FinishWhenSaved(const std::string& orderId);

    BuyResult _buyResult;
    bool m_PurchaseWaiting = false;
    std::string m_BuyID;
    AdResult _AdResult;
};
