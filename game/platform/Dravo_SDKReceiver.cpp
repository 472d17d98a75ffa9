// The platform SDK's message receiver; see Dravo_SDKReceiver.h.
#include "game/platform/Dravo_SDKReceiver.h"

#include "engine/app/MessageDelivery.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/platform/Dravo_SDK.h"

// Finds or creates the scene object that receives the Android messages, and hands each message on
// to the Dravo_SDK function of the same name. Instance sets up the object, the list of permitted
// messages and the component, and can be called repeatedly. The methods keep no state of their
// own, since the waiting callbacks live in Dravo_SDK.
Dravo_SDKReceiver* Dravo_SDKReceiver::Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Warning(" Dravo_SDK is NUll");
        return nullptr;
    }
    engine::SceneObject* host = scene->Find(Dravo_SDK::kReceiverName);
    if (!host)
        host = scene->CreateRoot(Dravo_SDK::kReceiverName);
    // The only messages the Android side may send.
    engine::MessageDelivery::Allow(Dravo_SDK::kReceiverName, {"onPayResultSuccess", "onPayResultFail",
                                                              "onExitSDK", "onVideoReward", "PrivacyCall"});
    // An existing component is reused, so Init and later ShowPrivacy calls do not add a second
    // one; a host object without the component gets it below.
    if (auto* found = host->GetComponent<Dravo_SDKReceiver>())
        return found;
    return host->AddComponent<Dravo_SDKReceiver>();
}

void Dravo_SDKReceiver::onPayResultSuccess(const std::string& resultInfo) {
    Dravo_SDK::onPayResultSuccess(resultInfo);
}
void Dravo_SDKReceiver::onPayResultFail(const std::string& resultInfo) {
    Dravo_SDK::onPayResultFail(resultInfo);
}
void Dravo_SDKReceiver::onExitSDK(const std::string& str) {
    Dravo_SDK::onExitSDK(str);
}
void Dravo_SDKReceiver::onVideoReward(const std::string& str) {
    Dravo_SDK::onVideoReward(str);
}
void Dravo_SDKReceiver::PrivacyCall(const std::string& str) {
    Dravo_SDK::PrivacyCall(str);
}

// These names must match the permitted list in Instance, so a new message needs an entry in both
// places.
KEYHOLE_REGISTER(Dravo_SDKReceiver) {
    type.Method("onPayResultSuccess", &Dravo_SDKReceiver::onPayResultSuccess);
    type.Method("onPayResultFail", &Dravo_SDKReceiver::onPayResultFail);
    type.Method("onExitSDK", &Dravo_SDKReceiver::onExitSDK);
    type.Method("onVideoReward", &Dravo_SDKReceiver::onVideoReward);
    type.Method("PrivacyCall", &Dravo_SDKReceiver::PrivacyCall);
}
