// The publisher SDK object; see VeltrixSDK.h.
#include "game/platform/VeltrixSDK.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/DelayCallAction.h"
#include "game/ui/UIRootTemplates.h"

namespace {
using Log = engine::Log;
// Holds the purchase type and the root canvas in one component on a named root object, and lays
// the publisher's overlay over that canvas. Instance finds or makes the component, Init stores
// both values and schedules PlaceOverlay after this delay, and SdkType reads the type back for
// other code.
constexpr float kOverlayDelay = 0.1f;
}  // namespace

// Only looks and never creates; the result is null without a scene, the object or the component on
// it.
VeltrixSDK* VeltrixSDK::Existing() {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* host = scene ? scene->Find(kObjectName) : nullptr;
    return host ? host->GetComponent<VeltrixSDK>() : nullptr;
}

VeltrixSDK* VeltrixSDK::Instance() {
    if (VeltrixSDK* found = Existing())
        return found;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        Log::Warning(" VeltrixSDK is NUll");
        Log::Warning(
            "It looks like you have the VeltrixSDK on a GameObject in your scene. Please remove "
            "the script from your scene.");
        return nullptr;
    }
    // The object may exist without the component, which is then added to it instead of to a second
    // root.
    engine::SceneObject* host = scene->Find(kObjectName);
    if (!host)
        host = scene->CreateRoot(std::string(kObjectName));
    return host->AddComponent<VeltrixSDK>();
}

IAPTYPE VeltrixSDK::SdkType() {
    // Goes through Instance, so merely asking for the type can create the object. Without a scene
    // the answer is None.
    VeltrixSDK* sdk = Instance();
    return sdk ? sdk->m_IAPtype : IAPTYPE::None;
}

void VeltrixSDK::Init(engine::Canvas* rootCanvas, IAPTYPE iAPtype, bool /*isInitAd*/) {
    m_RootCanvas = rootCanvas;
    m_IAPtype = iAPtype;
    // The type and canvas are stored before this test, so they are available even when no overlay
    // can be scheduled.
    DelayCallAction* tasks = DelayCallAction::Instance();
    if (!tasks)
        return;
    // The component may be gone when the delay ends. The reference then gives null and the task
    // does nothing, where a captured this would dangle.
    engine::Ref<VeltrixSDK> self(this);
    tasks->DelayStart(kOverlayDelay, [self] {
        if (VeltrixSDK* sdk = self.Get())
            sdk->PlaceOverlay();
    });
}

void VeltrixSDK::PlaceOverlay() {
    engine::Canvas* canvas = m_RootCanvas.Get();
    if (!canvas) {
        Log::Error("VeltrixSDK: no root canvas for the publisher overlay");
        return;
    }
    std::shared_ptr<engine::Asset> templ =
        engine::Resources::Load(kOverlayResource, engine::AssetKind::Template);
    if (!templ) {
        Log::Error("VeltrixSDK: the built-in resources have no \"" + std::string(kOverlayResource) +
                   "\"; no advertising manager or no-network panel");
        return;
    }
    engine::SceneObject* overlay = UIRootTemplates::Instantiate(*templ, &canvas->Owner());
    if (!overlay)
        return;
    // The overlay and its two named children all take the canvas size: on a 1280 by 720 canvas
    // each becomes 1280 by 720. Position and scale are reset so that the template's own values do
    // not shift or stretch it.
    const engine::Vec2 size = canvas->Size();
    overlay->Rect().SetSize(size);
    overlay->Rect().SetAnchoredPosition({0.f, 0.f});
    overlay->Rect().SetLocalScale({1.f, 1.f});
    for (std::string_view child : {"AD_Prefab", "Tip_Object"}) {
        // A missing child is logged and the other one is still sized.
        if (engine::SceneObject* part = overlay->Find(child))
            part->Rect().SetSize(size);
        else
            Log::Error("VeltrixSDK: the publisher overlay has no child \"" + std::string(child) + "\"");
    }
    // Wired by advertising: the advertising manager is taken from "AD_Prefab".
    m_Overlay = overlay;
}

KEYHOLE_REGISTER(VeltrixSDK) {
    type.Field("StartNetWorkCheck", &VeltrixSDK::StartNetWorkCheck);
}
