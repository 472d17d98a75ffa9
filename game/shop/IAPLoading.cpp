// The purchase spinner; see IAPLoading.h.
#include "game/shop/IAPLoading.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/shop/IAPManager.h"

// Shows and hides the spinner and turns its icon while it is visible. StartLoading and StopLoading
// switch the flag, the group and the mask together, and OnUpdate turns the icon only while the
// flag is set. Creation publishes Instance, through which the purchase flow reaches the spinner.
KEYHOLE_REGISTER(IAPLoading) {
    type.Field("LoadBgImage", &IAPLoading::LoadBgImage);
    type.Field("maskImage", &IAPLoading::maskImage);
    type.Field("loadingIcon", &IAPLoading::loadingIcon);
    type.Field("rotateSpeed", &IAPLoading::rotateSpeed);
    type.Method("Btn_Dismiss", &IAPLoading::Btn_Dismiss);
}

IAPLoading::IAPLoading() {
    SetWantsUpdate(true);
}

IAPLoading::~IAPLoading() {
    if (Instance == this)
        Instance = nullptr;
}

void IAPLoading::OnCreate() {
    Instance = this;
    IAPManager::Instance().Init();
    // Puts the group and mask into the hidden state, whatever state the overlay was saved in.
    StopLoading();
}

void IAPLoading::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void IAPLoading::OnUpdate() {
    if (!m_Loading)
        return;
    if (engine::SceneObject* icon = loadingIcon.Get()) {
        // Uses unscaled time, so the icon keeps turning while game time is stopped. At 180 degrees
        // per second a frame of 0.02 s turns it by 3.6 degrees.
        engine::RectTransform& rect = icon->Rect();
        // Rotation is counter-clockwise positive: clockwise turns subtract.
        rect.SetLocalRotation(rect.LocalRotation() - rotateSpeed * engine::Time::UnscaledDeltaTime());
    }
}

void IAPLoading::StartLoading() {
    m_Loading = true;
    if (engine::SceneObject* bg = LoadBgImage.Get())
        bg->SetActive(true);
    if (engine::Image* mask = maskImage.Get())
        mask->SetRaycastTarget(true);
}

void IAPLoading::StopLoading() {
    m_Loading = false;
    if (engine::SceneObject* bg = LoadBgImage.Get())
        bg->SetActive(false);
    if (engine::Image* mask = maskImage.Get())
        mask->SetRaycastTarget(false);
}

void IAPLoading::Btn_Dismiss() {
    engine::Log::Info("purchase spinner hidden by the player; the payment still waits for its answer");
    // Only the display changes. The purchase still counts as waiting, and the later StopLoading on
    // its answer is harmless.
    StopLoading();
}
