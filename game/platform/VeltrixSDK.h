// The publisher SDK's game-side object on the persistent root "VeltrixSDK" (the same object
// DelayCallAction's tasks run on): carries the purchase type, places the publisher overlay
// ("VeltrixSdk/VeltrixSdk" from the built-in resources) over the root canvas 0.1 s after Init,
// and holds the network-check switch that chapter starts turn on.
#pragma once

#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/IAPTYPE.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

class VeltrixSDK : public engine::Component {
    KEYHOLE_COMPONENT(VeltrixSDK)

public:
    static constexpr std::string_view kObjectName = "VeltrixSDK";
    static constexpr std::string_view kOverlayResource = "VeltrixSdk/VeltrixSdk";

    // ---- the one object ----
    static VeltrixSDK* Instance();  // made on first use; none (warned) only without a scene
    static VeltrixSDK* Existing();
    static IAPTYPE SdkType();  // the instance's type; None when there is no instance

    // ---- start-up ----
    void Init(engine::Canvas* rootCanvas, IAPTYPE iAPtype, bool isInitAd);  // isInitAd: not used
    void ExitGame() {}  // the publisher leaves exiting to the channel SDK

    engine::SceneObject* Overlay() const { return m_Overlay.Get(); }  // none until placed

    engine::Ref<engine::Canvas> m_RootCanvas;
    IAPTYPE m_IAPtype = IAPTYPE::GoogleAndIos;
    bool StartNetWorkCheck = false;  // read by the advertising manager's network check

private:
    void PlaceOverlay();
    engine::Ref<engine::SceneObject> m_Overlay;
};
