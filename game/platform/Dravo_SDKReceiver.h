// The persistent root "DravoSDK" on which the Android side delivers the platform SDK's answers
// by method name with one text argument; each goes to Dravo_SDK.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class Dravo_SDKReceiver : public engine::Component {
    KEYHOLE_COMPONENT(Dravo_SDKReceiver)

public:
    static Dravo_SDKReceiver* Instance();  // made on first use; none only without a scene

    void onPayResultSuccess(const std::string& resultInfo);
    void onPayResultFail(const std::string& resultInfo);
    void onExitSDK(const std::string& str);
    void onVideoReward(const std::string& str);
    void PrivacyCall(const std::string& str);
};
