// The picture changes operations make: one-second fades, instant see-through or opaque, clicks
// on or off. Every fade first finishes the image's running tweens, so a fade never fights an
// earlier one. Tweens are bound to the image and stop quietly when it is destroyed.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class ImageEffects {
public:
    using Images = std::vector<engine::Ref<engine::Image>>;

    static constexpr float kFadeSeconds = 1.f;

    // ---- one image ----
    static void FadeOut(engine::Image& image);  // alpha to 0 over one second
    static void FadeIn(engine::Image& image);   // alpha to 1 over one second
    static void InVisiable(engine::Image& image);  // alpha 0 at once
    static void Visiable(engine::Image& image);    // alpha 1 at once

    // ---- lists (unset entries are skipped) ----
    static void FadeOut(const Images& images);
    static void FadeIn(const Images& images);
    static void InVisiable(const Images& images);
    static void Visiable(const Images& images);
    static void SetRayCast(const Images& images, bool on);

private:
    static void FadeTo(engine::Image& image, float alpha);
};
