// The platform SDK bridge; see Dravo_SDK.h.
#include "game/platform/Dravo_SDK.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/data/FileUtils.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/Dravo_SDKReceiver.h"
#include "game/platform/PlatformSettings.h"

namespace {
using Log = engine::Log;

// Sends requests to an Android object and matches later answers to the callers' callbacks. A
// request such as Pay puts its callback in this shared record first and then calls Java; the
// message that answers it looks in the same slot. There is one slot per kind of answer, so a new
// request replaces an older callback, and Pay and CheckPay share theirs. The Java objects are
// created when first needed, an id of 0 meaning not yet created. Consent is kept in the
// preferences, and once it is there ShowPrivacy answers without a dialog.
struct Pending {
    Dravo_SDK::PayResultEvent onPayResultEvent;
    Dravo_SDK::Event onExitSDKEvent;
    Dravo_SDK::Event onRewardEvent;
    Dravo_SDK::Event OnPrivacyCall;
    engine::JavaObjectId platformObject = 0;
    engine::JavaObjectId appUtils = 0;
};

Pending& State() {
    static Pending pending;
    return pending;
}

template <class F>
F Take(F& slot) {
    // A moved-from std::function may still hold something, so the slot is cleared explicitly. It
    // is empty before the caller runs the result, so a callback can start a new request without
    // its fresh callback being wiped afterwards.
    F taken = std::move(slot);
    slot = nullptr;
    return taken;
}
}  // namespace

void Dravo_SDK::Reset() {
    // Waiting callbacks are dropped without running, and the zero ids make the next call create
    // its Java object again. Stored consent stays.
    State() = Pending{};
}

void Dravo_SDK::CallPlatform(const std::string& method, const std::string& argument, bool hasArgument) {
    if (!AndroidJavaClassMgr::OnAndroid())
        return;
    if (State().platformObject == 0)
        Init();
    std::vector<engine::JavaValue> args;
    // The flag, not the text, decides the argument count: Pay with an empty text still sends one
    // argument, while CheckPay sends none.
    if (hasArgument)
        args.emplace_back(argument);
    engine::JavaBridge::Current().Call(State().platformObject, method, args);
}

void Dravo_SDK::Init() {
    // The receiver comes before the platform object, so an answer has somewhere to arrive.
    Dravo_SDKReceiver::Instance();
    if (AndroidJavaClassMgr::OnAndroid() && State().platformObject == 0)
        State().platformObject =
            engine::JavaBridge::Current().CreateObject(std::string(PlatformSettings::kPlatformSdkClass), {});
}

void Dravo_SDK::leisureGameSubject() {
    CallPlatform("leisureGameSubject", "", false);
}

void Dravo_SDK::Pay(const std::string& json, PayResultEvent payResultEvent) {
    State().onPayResultEvent = std::move(payResultEvent);
    CallPlatform("pay", json, true);
}

void Dravo_SDK::CheckPay(PayResultEvent payResultEvent) {
    State().onPayResultEvent = std::move(payResultEvent);
    CallPlatform("checkPay", "", false);
}

void Dravo_SDK::ExitSDK(Event exitSDKEvent) {
    State().onExitSDKEvent = std::move(exitSDKEvent);
    CallPlatform("exitSdk", "", false);
}

bool Dravo_SDK::HasVideoAd() {
    if (!AndroidJavaClassMgr::OnAndroid())
        return false;
    if (State().platformObject == 0)
        Init();
    const engine::JavaValue v = engine::JavaBridge::Current().Call(State().platformObject, "hasVideoAd", {});
    // An answer of another type than bool gives a null pointer here and counts as no ad.
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

bool Dravo_SDK::HasNativeAd() {
    if (!AndroidJavaClassMgr::OnAndroid())
        return false;
    if (State().platformObject == 0)
        Init();
    const engine::JavaValue v = engine::JavaBridge::Current().Call(State().platformObject, "hasNativeAd", {});
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

void Dravo_SDK::ShowVideo(Event rewardEvent) {
    State().onRewardEvent = std::move(rewardEvent);
}

// ---- privacy ----

bool Dravo_SDK::IsPrivacyAccepted() {
    return engine::Preferences::GetInt("GamePrivacyOk", 0) == 1;
}

std::string Dravo_SDK::PrivacyPageUrl() {
    return engine::Platform::FileUrl(engine::Platform::PersistentDataPath() / "termsandprivacy.html");
}

std::string Dravo_SDK::JoinProtocols(const PrivacyData& data) {
    if (data.Protocols.empty())
        return "";
    std::string captions;
    std::string addresses;
    // Two parallel lists grow together: {A, u1} and {B, u2} give "A,B" and "u1,u2", joined as
    // "A,B;u1,u2". An empty list has already returned "", not a lone ";".
    for (const auto& [caption, address] : data.Protocols) {
        if (!captions.empty()) {
            captions += ",";
            addresses += ",";
        }
        captions += caption;
        addresses += address;
    }
    return captions + ";" + addresses;
}

void Dravo_SDK::ShowPrivacy(std::optional<PrivacyData> privacyData, Event onPrivacyCall) {
    if (IsPrivacyAccepted()) {
        Log::Error("Privacy 显示过了");
        // The caller of this request hears back; an older waiting one too, if any.
        Event kept = Take(State().OnPrivacyCall);
        if (onPrivacyCall)
            onPrivacyCall();
        else if (kept)
            kept();
        return;
    }
    if (!privacyData) {
        auto page = engine::Resources::Load<engine::TextAsset>("termsandprivacy");
        if (page && !page->Text().empty())
            FileUtils::WriteFile("termsandprivacy.html", page->Text());
        else
            Log::Error("the built-in resources have no privacy page \"termsandprivacy\"");
        PrivacyData data;
        // PrivacyDialog finds its translations by comparing these exact texts, so a change here
        // has to be made in its table too.
        data.Title = "欢迎使用我们的游戏";
        data.Content = "点击接受并继续,即表示您确认您已经查看并接受我们的";
        data.BtnText = "接受并继续";
        data.Protocols = {{"《用户协议》", PrivacyPageUrl()}, {"《隐私政策》", PrivacyPageUrl()}};
        privacyData = std::move(data);
    }
    // Stored before the dialog opens, so that an acceptance finds its callback.
    State().OnPrivacyCall = std::move(onPrivacyCall);
    Dravo_SDKReceiver::Instance();
    if (AndroidJavaClassMgr::OnAndroid()) {
        engine::JavaBridge& java = engine::JavaBridge::Current();
        if (State().appUtils == 0)
            State().appUtils = java.CreateObject(std::string(PlatformSettings::kAppUtilsClass), {});
        java.Call(
            State().appUtils, "ShowPrivacyDialog",
            {privacyData->Title, privacyData->Content, JoinProtocols(*privacyData), privacyData->BtnText});
        return;
    }
    if (DesktopPrivacyDialog)
        DesktopPrivacyDialog(*privacyData);
}

void Dravo_SDK::ShowPrivacyWeb(const std::string& Url) {
    if (AndroidJavaClassMgr::OnAndroid())
        return;
    engine::Platform::OpenURL(Url);
}

// ---- messages ----

void Dravo_SDK::onPayResultSuccess(const std::string& resultInfo) {
    Log::Info(resultInfo);
    if (PayResultEvent call = Take(State().onPayResultEvent))
        call(true, resultInfo);
}

void Dravo_SDK::onPayResultFail(const std::string& resultInfo) {
    Log::Info(resultInfo);
    if (PayResultEvent call = Take(State().onPayResultEvent))
        call(false, resultInfo);
}

void Dravo_SDK::onExitSDK(const std::string& /*str*/) {
    // Copied, not taken: the callback stays for a repeated exit message, and the copy stays valid
    // if the callback replaces the slot.
    if (Event call = State().onExitSDKEvent)
        call();
}

void Dravo_SDK::onVideoReward(const std::string& /*str*/) {
    // One reward per request: a repeated message would pay twice.
    if (Event call = Take(State().onRewardEvent))
        call();
}

void Dravo_SDK::PrivacyCall(const std::string& /*str*/) {
    Log::Info("=====同意了隐私协议========");
    Event call = Take(State().OnPrivacyCall);
    if (!call)
        return;
    // Saved before the callback runs, so code inside it already sees consent as given. A message
    // that finds no waiting callback has returned above and stores nothing.
    engine::Preferences::SetInt("GamePrivacyOk", 1);
    call();
}
