// The channel SDK glue; see ChannelSdkRegister.h.
#include "game/platform/ChannelSdkRegister.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/input/BackKey.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/DelayCallAction.h"
#include "game/core/LocalClock.h"
#include "game/data/GameDataManager.h"
#include "game/platform/ChannelSdkInterface.h"
#include "game/platform/CreditedOrders.h"
#include "game/platform/IAPItem.h"
#include "game/platform/PlatformSettings.h"

namespace {
using Log = engine::Log;
// Passes the game's login, payment, video, role-data and exit requests to the installed channel
// SDK and routes the answers back. OnStart connects the handlers and starts the SDK; login,
// purchase and video requests store their callback before the SDK is called, and the answer
// arrives later through a handler. Payments need the most care: an answer may belong to the
// waiting purchase, repeat a credited order or come late, and an order is finished with the SDK
// only once its credit is saved.
ChannelSdkRegister* s_Instance = nullptr;
constexpr float kRoleDataDelay = 3.f;

bool StartupDone() {
    if (ChannelSdkRegister::IsStartupDone)
        return ChannelSdkRegister::IsStartupDone();
    return ChapterNavigation::Ready();
}

// A payment answer: {"success": true|false, "productID": "3" or 3, "orderID": "..."}; the
// order ID is optional. Anything else is a failure.
struct PayAnswer {
    bool success = false;
    std::string productID;
    std::string orderID;
    bool wellFormed = false;
};

// Sets success and wellFormed last, so an early return can never report a paid order. {"success":
// true, "productID": 3, "orderID": 7} stops at the order ID, which is not text, and comes back as
// a malformed failure although productID already holds "3".
PayAnswer ParsePayAnswer(const std::string& json) {
    PayAnswer answer;
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object())
        return answer;
    const auto success = doc.find("success");
    const auto product = doc.find("productID");
    if (success == doc.end() || !success->is_boolean() || product == doc.end())
        return answer;
    if (product->is_string())
        answer.productID = product->get<std::string>();
    else if (product->is_number_integer())
        answer.productID = std::to_string(product->get<long long>());
    else
        return answer;
    if (const auto order = doc.find("orderID"); order != doc.end()) {
        if (!order->is_string())
            return answer;
        answer.orderID = order->get<std::string>();
    }
    answer.success = success->get<bool>();
    answer.wellFormed = true;
    return answer;
}
}  // namespace

ChannelSdkRegister::ChannelSdkRegister() {
    SetWantsUpdate(true);
}

ChannelSdkRegister::~ChannelSdkRegister() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

ChannelSdkRegister* ChannelSdkRegister::Instance() {
    return s_Instance;
}

ChannelSdkRegister* ChannelSdkRegister::Create() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        Log::Error("ChannelSdkRegister: no scene to stand in");
        return nullptr;
    }
    // Looks for the object by name first, so a second call returns the component that is already
    // there.
    engine::SceneObject* object = scene->Find(kObjectName);
    if (!object)
        object = scene->CreateRoot(std::string(kObjectName));
    if (auto* found = object->GetComponent<ChannelSdkRegister>())
        return found;
    return object->AddComponent<ChannelSdkRegister>();
}

void ChannelSdkRegister::OnStart() {
    s_Instance = this;
    IsSubmitGameDataAfferent = false;
    ChannelSdkInterface* sdk = ChannelSdkInterface::Current();
    if (!sdk) {
        Log::Error("ChannelSdkRegister: no channel SDK is installed; login, payment and videos are off");
        return;
    }
    // The SDK and the delayed task can hold these callbacks longer than this component lives, so
    // they reach it through a Ref and do nothing once that gives null.
    engine::Ref<ChannelSdkRegister> self(this);
    ChannelSdkInterface::Handlers handlers;
    handlers.onLogin = [self](const ChannelLoginResult& result) {
        if (ChannelSdkRegister* r = self.Get())
            r->OnLoginResult(result.isSuc, result.isSwitchAccount);
    };
    handlers.onLogout = [self] {
        if (ChannelSdkRegister* r = self.Get())
            r->OnLogout();
    };
    handlers.onRewardVideo = [self](const ChannelRewardVideoParam& param) {
        if (ChannelSdkRegister* r = self.Get())
            r->OnRewardVideoResult(param.success);
    };
    handlers.onPay = [self](const std::string& json) {
        if (ChannelSdkRegister* r = self.Get())
            r->OnPayResult(json);
    };
    // The handlers go in before Init, so an answer that Init brings about has somewhere to go.
    sdk->SetHandlers(std::move(handlers));
    sdk->Init();
    if (DelayCallAction* tasks = DelayCallAction::Instance()) {
        tasks->DelayStart(kRoleDataDelay, [self] {
            if (ChannelSdkRegister* r = self.Get())
                r->SubmitGameDataAfferent();
        });
    }
}

void ChannelSdkRegister::OnDestroy() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

void ChannelSdkRegister::OnUpdate() {
    if (engine::BackKey::WasReleased())
        ExitGame();
}

// ---- login ----

void ChannelSdkRegister::OnLoginClick(LoginAction login) {
    Log::Info("开始登录");
    _loginAction = std::move(login);
    if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current())
        sdk->Login();
    else
        Log::Error("OnLoginClick: no channel SDK is installed");
}

void ChannelSdkRegister::OnLoginResult(bool isSuc, bool isSwitchAccount) {
    if (!isSuc) {
        Log::Info("登录失败");
        return;
    }
    _isLoginSuc = true;
    // The token stays with the SDK: it is the account's credential.
    Log::Info(isSwitchAccount ? "切换帐号成功:" : "登录成功:");
    // A successful answer during start-up only sets the login flag; the stored action is kept for
    // a later one.
    if (!StartupDone())
        return;
    if (_loginAction) {
        // Taken out before the call, so it runs once and may itself store a new login action.
        LoginAction action = std::move(_loginAction);
        _loginAction = nullptr;
        action();
    }
}

void ChannelSdkRegister::OnLogout() {
    Log::Info("未登录");
    _isLoginSuc = false;
    if (!StartupDone())
        return;
    ChapterNavigation::BackToTitle();
}

// ---- payment ----

void ChannelSdkRegister::BuyProduct(const IAPItem* iapItem, BuyResult buyResult) {
    _buyResult = std::move(buyResult);
    if (!iapItem) {
        Log::Error("BuyProduct: the products table has no such product; nothing was sent");
        // The callback gets its failure at once, so the caller is not left waiting for an answer
        // that no request will bring.
        m_PurchaseWaiting = false;
        if (_buyResult)
            _buyResult(false, "");
        return;
    }
    m_PurchaseWaiting = true;
    OnPayClick(iapItem->CN_Price, iapItem->ID, iapItem->CN_Describe, iapItem->CN_Describe, iapItem->BuyNum);
}

void ChannelSdkRegister::OnPayClick(int Price, int ID, const std::string& ProductName,
                                    const std::string& ProductDesc, int buyNum) {
    ChannelPayParams params;
    params.productName = ProductName;
    params.productDesc = ProductDesc;
    params.productId = std::to_string(ID);
    params.price = Price;
    params.coinNum = buyNum;
    params.buyNum = 1;
    params.serverId = "10";
    params.serverName = std::string(PlatformSettings::kPayServerName);
    params.roleId = std::string(PlatformSettings::kPayRoleId);
    params.roleName = std::string(PlatformSettings::kPayRoleName);
    params.roleLevel = 15;
    params.payNotifyUrl = "";
    params.vip = "v15";
    // Kept as text, the form in which ParsePayAnswer gives product IDs, so OnPayResult can compare
    // the two. It is set before Pay so that it is there when the answer comes.
    m_BuyID = params.productId;
    if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current())
        sdk->Pay(params);
    else
        Log::Error("OnPayClick: no channel SDK is installed; the payment waits for nothing");
}

// Sorts an answer in a fixed order: an order credited before is only finished again; an answer to
// the waiting purchase goes to its callback; other failures are dropped; a success without an
// order ID is dropped if a purchase callback is stored; what remains is credited as a late
// payment. If product 3 is waiting and product 5 succeeds with a new order ID, 5 is credited
// through OnExtraGameData and 3 keeps waiting.
void ChannelSdkRegister::OnPayResult(const std::string& json) {
    PayAnswer answer = ParsePayAnswer(json);
    if (!answer.wellFormed)
        Log::Error("payment answer is not {\"success\", \"productID\"}; counted as a failure");
    const std::string& order = answer.orderID;
    if (answer.success && CreditedOrders::Contains(order)) {
        Log::Warning("payment answer for order " + order + " that was credited already; ignored");
        // The order was delivered again, so the SDK may still hold it as open; finishing it here
        // lets the repeats stop.
        FinishWhenSaved(order);
        return;
    }
    // A malformed answer can only be the waiting purchase's failure.
    const bool forWaiting =
        m_PurchaseWaiting && _buyResult && (!answer.wellFormed || answer.productID == m_BuyID);
    if (forWaiting) {
        m_PurchaseWaiting = false;
        if (answer.success) {
            CreditedOrders::Record(order);  // in the same step as the gold the callback adds
            FinishWhenSaved(order);
        }
        // A copy, not a move: _buyResult stays set after the answer, and the duplicate rule for
        // answers without an order ID depends on that.
        BuyResult call = _buyResult;  // the callback may start the next purchase
        call(answer.success, m_BuyID);
        return;
    }
    if (!answer.success) {
        Log::Warning("failed payment answer for product " + answer.productID +
                     " with no purchase waiting; ignored");
        return;
    }
    // Without an order ID a second answer cannot be told from a late order: today's rule.
    if (order.empty() && _buyResult) {
        Log::Warning("payment answer for product " + answer.productID +
                     " without an order ID and no purchase of it waiting; taken for a duplicate, ignored");
        return;
    }
    // The order is neither recorded nor finished here, so it can still be credited if it is
    // delivered again.
    if (!OnExtraGameData) {
        Log::Error("payment answer for product " + answer.productID +
                   " with nothing to credit it; kept by the SDK");
        return;
    }
    Log::Info("late payment for product " + answer.productID +
              (order.empty() ? "" : " (order " + order + ")") + "; credited");
    CreditedOrders::Record(order);
    FinishWhenSaved(order);
    OnExtraGameData(true, answer.productID);
}

// Finishing waits for the save, because an order finished before its credit is stored would be
// lost if the game stopped in between. An empty ID names no order, so there is nothing to finish.
void ChannelSdkRegister::FinishWhenSaved(const std::string& orderId) {
    if (orderId.empty())
        return;
    GameDataManager::WhenSaved([orderId] {
        if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current())
            sdk->FinishOrder(orderId);
    });
}

// ---- rewarded video ----

void ChannelSdkRegister::OnShowAd(AdResult AdResult) {
    _AdResult = std::move(AdResult);
    ChannelRewardVideoParam param;
    param.itemId = 1;
    param.itemCount = 1;
    if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current())
        sdk->ShowRewardVideo(param);
    else
        Log::Error("OnShowAd: no channel SDK is installed");
}

void ChannelSdkRegister::OnRewardVideoResult(bool success) {
    // Emptied before the call, so a repeated answer finds nothing to reward and the callback may
    // start another video.
    AdResult call = std::move(_AdResult);
    _AdResult = nullptr;
    if (!call) {
        Log::Warning("rewarded-video answer with no video waiting; ignored");
        return;
    }
    call(success);
    Log::Info(success ? "广告播放成功" : "广告播放失败");
}

// ---- exit and role data ----

void ChannelSdkRegister::ExitGame() {
    if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current()) {
        sdk->Exit([](bool handled) {
            if (handled)
                return;
            if (QuitApplication)
                QuitApplication();
            else if (engine::App* app = engine::App::Current())
                app->Quit(0);
        });
    }
    // The SDK does not answer inside the request, so the type 5 data goes out before the game
    // quits.
    SubmitGameDataAfferent(5);
}

void ChannelSdkRegister::SubmitGameDataAfferent(int type) {
    // Only the remainder within a minute is sent: a serverTime of 125 gives "5".
    const std::string seconds = std::to_string(LocalClock::Now().serverTime % 60);
    ChannelGameData data;
    data.dataType = type;
    data.roleID = std::string(PlatformSettings::kGameDataRoleId);
    data.roleName = "角色" + data.roleID;
    data.roleLevel = std::to_string(engine::Preferences::GetInt("LevelNow", 1));
    data.serverID = 1;
    data.serverName = "全平台";
    data.moneyNum = 1;
    data.roleCreateTime = seconds;
    data.roleLevelUpTime = seconds;
    if (ChannelSdkInterface* sdk = ChannelSdkInterface::Current())
        sdk->SubmitGameData(data);
}

void ChannelSdkRegister::SubmitGameDataAfferent() {
    Log::Info("------补单----------");
    SubmitGameDataAfferent(3);
    // OnStart clears this flag; it goes up here after the type 3 data has been submitted.
    IsSubmitGameDataAfferent = true;
}

KEYHOLE_REGISTER(ChannelSdkRegister) {
    type.Method("ExitGame", &ChannelSdkRegister::ExitGame);
}
