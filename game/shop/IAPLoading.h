// The purchase spinner on the publisher overlay's "Tip_Object": a dimming mask and a turning
// icon shown while a payment waits for its answer. Its creation initialises the purchase
// manager, so the overlay must be placed before the store first opens. A tap on the mask hides
// it (the payment keeps waiting): with no answer the screen is never blocked for good.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class IAPLoading : public engine::Component {
    KEYHOLE_COMPONENT(IAPLoading)

public:
    IAPLoading();
    ~IAPLoading() override;

    static inline IAPLoading* Instance = nullptr;  // the indicator made last

    void StartLoading();  // shows the mask and the icon; the mask takes the pointer
    void StopLoading();   // hides them; the pointer passes
    void Btn_Dismiss();   // the mask's tap
    bool IsLoading() const { return m_Loading; }

    engine::Ref<engine::SceneObject> LoadBgImage;  // the group shown while loading
    engine::Ref<engine::Image> maskImage;          // blocks the pointer while loading
    engine::Ref<engine::SceneObject> loadingIcon;  // turned clockwise
    float rotateSpeed = 180.f;                     // degrees per second of real time

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool m_Loading = false;
};
