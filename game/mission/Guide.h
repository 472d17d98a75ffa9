// The tutorial overlay: a full-screen dark image whose material cuts a round hole over the
// object to press, and a finger bobbing at the hole. One step at a time: a click step (type 0)
// lets a click inside the hole through to the first object beneath that carries a GuideStep
// marker with the step's name; a drag step (type 1) forwards a drag begun in the hole to the
// scroll view beneath. Everything else is swallowed. The step's callback runs before the passed
// click reaches its target. Lives on the UI root's "Guide" object, between the windows and the
// loading cover, top messages and floating text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

class Guide : public engine::Component,
              public engine::PointerClickHandler,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
    KEYHOLE_COMPONENT(Guide)

public:
    static constexpr float kOpenRadius = 1136.f;  // the hole starts as wide as the screen
    static constexpr float kCloseSeconds = 0.5f;

    // Makes the UI root's start-up run Init on its guide overlay.
    static void Connect();

    void Init();
    void InitClick(engine::Vec2 Pos, float Radius, const std::string& OperationName,
                   std::function<void()> FinishCallBack, int GuideType);
    bool ChargeEventIn(engine::Vec2 canvasPoint) const;
    bool IsActiveStep() const;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

    const std::string& OperationName() const { return m_OperationName; }

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_FingerTrans;

private:
    void Complete();
    bool IsOwnHit(const engine::SceneObject* hit) const;  // the overlay or anything on it
    void StopTweens();

    engine::Ref<engine::Image> m_FingerImage;
    engine::Ref<engine::Image> m_Image;
    std::shared_ptr<engine::Material> m_Material;
    float m_TargetRadius = 100.f;
    engine::Vec2 m_TargetPos{65.f, 0.f};
    std::string m_OperationName;
    std::function<void()> m_FinishCallBack;
    int m_GuideType = 0;
    engine::Ref<engine::ScrollRect> m_Scroll;
    bool m_Active = false;
    engine::Tween m_HoleTween;
    engine::Tween m_FingerTween;
};
