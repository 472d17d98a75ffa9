// Text and fade helpers; see Extension.h.
#include "game/ui/Extension.h"

#include "engine/tween/UiTweens.h"
#include "game/i18n/LanguageManager.h"

void Extension::SetText(engine::Text& text, TextID TextId) {
    text.SetText(LanguageManager::Instance().GetText(TextId));
}

void Extension::SetText(engine::Text& text, const std::string& TextId) {
    text.SetText(LanguageManager::Instance().GetText(TextId));
}

engine::Tween Extension::FadeTo(engine::Graphic& element, float alpha) {
    // A fade still running jumps to its end first, so a Hide during a Show starts from 1.
    engine::Tween::CompleteAll(static_cast<const void*>(&element));
    return engine::UiTweens::Fade(element, alpha, kFadeSeconds);
}

engine::Tween Extension::Show(engine::Graphic& element) {
    return FadeTo(element, 1.f);
}

engine::Tween Extension::Hide(engine::Graphic& element) {
    return FadeTo(element, 0.f);
}

engine::Tween Extension::Show(engine::Image& image, bool RaycastTarget) {
    image.SetRaycastTarget(RaycastTarget);
    return FadeTo(image, 1.f);
}

engine::Tween Extension::Hide(engine::Image& image, bool RaycastTarget) {
    image.SetRaycastTarget(RaycastTarget);
    return FadeTo(image, 0.f);
}

void Extension::SetAlphaNow(engine::Graphic& element, float alpha) {
    // A fade left running would undo the change on the next frame, so it finishes first.
    engine::Tween::CompleteAll(static_cast<const void*>(&element));
    element.SetAlpha(alpha);
}

void Extension::Visiable(engine::Graphic& element) {
    SetAlphaNow(element, 1.f);
}

void Extension::InVisiable(engine::Graphic& element) {
    SetAlphaNow(element, 0.f);
}

void Extension::Visiable(engine::Image& image, bool RaycastTarget) {
    image.SetRaycastTarget(RaycastTarget);
    SetAlphaNow(image, 1.f);
}

void Extension::InVisiable(engine::Image& image, bool RaycastTarget) {
    image.SetRaycastTarget(RaycastTarget);
    SetAlphaNow(image, 0.f);
}
