// See ImageEffects.h.
#include "game/mission/ImageEffects.h"

#include "engine/tween/Tween.h"

// Changes image alpha over time or at once, for single images and lists. The fades share this
// tween, and the list versions apply the single-image version to each set entry.
void ImageEffects::FadeTo(engine::Image& image, float alpha) {
    // Running tweens jump to their end first: a fade-in asked for during a fade-out starts from
    // alpha 0, not from the half-faded value.
    engine::Tween::CompleteAll(&image);
    engine::Image* target = &image;
    engine::Tween::To<float>([target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); },
                             alpha, kFadeSeconds)
        .SetTarget(&image)
        .SetLifetime(image);
}

void ImageEffects::FadeOut(engine::Image& image) { FadeTo(image, 0.f); }
void ImageEffects::FadeIn(engine::Image& image) { FadeTo(image, 1.f); }

void ImageEffects::InVisiable(engine::Image& image) {
    // Without this a fade still running would overwrite the alpha set below on its next update.
    engine::Tween::CompleteAll(&image);
    image.SetAlpha(0.f);
}

void ImageEffects::Visiable(engine::Image& image) {
    engine::Tween::CompleteAll(&image);
    image.SetAlpha(1.f);
}

namespace {
// Runs f on each image that still exists, so lists may hold unset or destroyed entries.
template <class F>
void Each(const ImageEffects::Images& images, F&& f) {
    for (const auto& ref : images) {
        if (engine::Image* image = ref.Get()) f(*image);
    }
}
}  // namespace

void ImageEffects::FadeOut(const Images& images) { Each(images, [](engine::Image& i) { FadeOut(i); }); }
void ImageEffects::FadeIn(const Images& images) { Each(images, [](engine::Image& i) { FadeIn(i); }); }
void ImageEffects::InVisiable(const Images& images) { Each(images, [](engine::Image& i) { InVisiable(i); }); }
void ImageEffects::Visiable(const Images& images) { Each(images, [](engine::Image& i) { Visiable(i); }); }
// Fades and instant changes leave click reception alone, so an image hidden by them needs this
// call as well to stop taking presses.
void ImageEffects::SetRayCast(const Images& images, bool on) {
    Each(images, [on](engine::Image& i) { i.SetRaycastTarget(on); });
}
