// Text and fade helpers for every screen: localized texts by text ID, and one-second alpha
// fades of images and texts and instant alpha changes, each of which first finishes any tween
// still running on the element.
// Depends on engine/ui, engine/tween and the language manager; main thread only.
#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/TextID.h"

class Extension {
public:
    static constexpr float kFadeSeconds = 1.f;

    // ---- texts ----
    static void SetText(engine::Text& text, TextID TextId);
    static void SetText(engine::Text& text, const std::string& TextId);

    // ---- fades (each returns its tween) ----
    static engine::Tween Show(engine::Graphic& element);  // to alpha 1
    static engine::Tween Hide(engine::Graphic& element);  // to alpha 0
    static engine::Tween Show(engine::Image& image, bool RaycastTarget);
    static engine::Tween Hide(engine::Image& image, bool RaycastTarget);

    // ---- at once (the colour is kept; a fade still running finishes first) ----
    static void Visiable(engine::Graphic& element);
    static void InVisiable(engine::Graphic& element);
    static void Visiable(engine::Image& image, bool RaycastTarget);
    static void InVisiable(engine::Image& image, bool RaycastTarget);

private:
    static engine::Tween FadeTo(engine::Graphic& element, float alpha);
    static void SetAlphaNow(engine::Graphic& element, float alpha);
};
