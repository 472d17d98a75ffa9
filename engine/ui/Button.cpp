// Button clicks and colour tint; see Button.h.
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Turns pointer events into clicks and keeps the target graphic's tint in step with the button's
// state. Down and up only move the pressed flag and the tint, while a click goes to Press, which
// code can also call directly. ApplyTint derives the colour afresh from the flags, so whatever
// changes a flag has to call it afterwards. Empty listeners are refused here, so Press can call
// each one unchecked.
void Button::AddListener(std::function<void()> listener) {
    if (listener)
        m_Listeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    m_Listeners.clear();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !m_Interactable)
        return;
    // Copies: an action may add listeners, change the list or destroy this button.
    const ButtonClickActions actions = m_OnClick;
    // A listener removed by an action or by another listener still runs for this click.
    const auto listeners = m_Listeners;
    Ref<Component> self(this);
    for (const auto& call : actions) call.Invoke();
    for (const auto& listener : listeners) {
        // Destroying the button stops the remaining listeners, but not the click actions above,
        // which run to the end from their copy.
        if (!self)
            break;
        listener();
    }
}

void Button::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    // Dropping the press here keeps the button from showing the pressed colour when it becomes
    // interactable again.
    if (!interactable)
        m_Pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (!m_Interactable)
        return;
    m_Pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/) {
    m_Pressed = false;
    ApplyTint();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = m_TargetGraphic.Get())
        return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g || m_Transition != ButtonTransition::ColorTint)
        return;
    // Disabled wins over pressed. The multiplier scales alpha too: 0.5 turns opaque white into
    // half-transparent grey.
    Color c = !m_Interactable ? m_DisabledColor : m_Pressed ? m_PressedColor : m_NormalColor;
    c = {c.r * m_ColorMultiplier, c.g * m_ColorMultiplier, c.b * m_ColorMultiplier, c.a * m_ColorMultiplier};
    g->SetTint(c);
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    // A button disabled while held would otherwise come back looking pressed.
    m_Pressed = false;
    ApplyTint();
}

KEYHOLE_ENUM(ButtonTransition, "None", "ColorTint");

KEYHOLE_REGISTER(Button) {
    type.Field("m_OnClick", &Button::m_OnClick);
    // Goes through the setter so that a change also clears the press and updates the tint; the
    // plain colour fields below wait for the next ApplyTint.
    type.Property("m_Interactable", &Button::IsInteractable, &Button::SetInteractable);
    type.Field("m_Transition", &Button::m_Transition);
    type.Field("m_TargetGraphic", &Button::m_TargetGraphic);
    type.Field("m_NormalColor", &Button::m_NormalColor);
    type.Field("m_PressedColor", &Button::m_PressedColor);
    type.Field("m_DisabledColor", &Button::m_DisabledColor);
    type.Field("m_ColorMultiplier", &Button::m_ColorMultiplier);
    type.Method("Press", &Button::Press);
}

}  // namespace engine
