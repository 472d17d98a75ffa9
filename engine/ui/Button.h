// A clickable element: on a click (release inside the pressed element, see EventSystem) it
// runs its click actions in order, then any listeners added in code. Not interactable: no
// actions, shown in the disabled colour. The tint goes to the target graphic's tint, never its colour.
#pragma once

#include "engine/reflect/Reflect.h"

#include <functional>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ButtonClickActions.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ButtonTransition { None = 0, ColorTint = 1 };

class Button : public Component,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler {
    KEYHOLE_COMPONENT(Button)

public:
    // ---- clicking ----
    void AddListener(std::function<void()> listener);  // code-side actions, after the template's
    void RemoveAllListeners();
    void Press();  // what a click does, when interactable and active
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    // ---- pointer events ----
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    Graphic* TargetGraphic() const;  // m_TargetGraphic, or the graphic on this object
    void ApplyTint();

    ButtonClickActions m_OnClick;
    bool m_Interactable = true;
    ButtonTransition m_Transition = ButtonTransition::ColorTint;
    Ref<Graphic> m_TargetGraphic;
    Color m_NormalColor = Color::White();
    Color m_PressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color m_DisabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float m_ColorMultiplier = 1.f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::function<void()>> m_Listeners;
    bool m_Pressed = false;
};

}  // namespace engine
