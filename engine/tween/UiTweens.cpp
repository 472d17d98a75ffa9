// UI shortcuts on the value tween core.
#include "engine/tween/UiTweens.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/tween/RichTextTyping.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {

// Builds value tweens whose getter and setter reach a graphic or material through a raw pointer,
// then hands them to Tween::Launch. Before that, a Launch helper gives the core its target and a
// lifetime token, which is what tells the core that the pointer is still good. Any new shortcut
// has to go through one of these helpers for that reason. Typing uses the same path, with a
// progress value from 0 to 1 in place of a property.
template <class T>
Tween Launch(std::shared_ptr<detail::ValueTweenCore<T>> core, Graphic& graphic) {
    core->target = &graphic;
    core->life = graphic.LifetimeToken();
    core->hasLife = true;
    return Tween::Launch(std::move(core));
}

// The token is a weak pointer, so a running tween does not keep the material alive and can notice
// when its last owner lets go.
template <class T>
Tween Launch(std::shared_ptr<detail::ValueTweenCore<T>> core, const std::shared_ptr<Material>& material) {
    core->target = material.get();
    core->life = std::weak_ptr<const void>(std::static_pointer_cast<const void>(material));
    core->hasLife = true;
    return Tween::Launch(std::move(core));
}

// Gives callers an empty handle instead of a launched tween, with a warning that names the
// shortcut.
Tween Dropped(const char* what) {
    Log::Warning(std::string("tween: ") + what + " with no material");
    return Tween();
}

}  // namespace

// Writes all four channels, alpha included, so a Fade running on the same graphic competes with it
// for alpha.
Tween UiTweens::Colorize(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Launch(std::make_shared<detail::ValueTweenCore<Color>>(
                      [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration),
                  graphic);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Launch(std::make_shared<detail::ValueTweenCore<float>>(
                      [g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration),
                  graphic);
}

Tween UiTweens::Fill(Image& image, float amount, float duration) {
    Image* i = &image;
    return Launch(
        std::make_shared<detail::ValueTweenCore<float>>(
            [i] { return i->GetFillAmount(); }, [i](float a) { i->SetFillAmount(a); }, amount, duration),
        image);
}

Tween UiTweens::MaterialFloat(const std::shared_ptr<Material>& material, const std::string& name, float to,
                              float duration) {
    if (!material)
        return Dropped("material float");
    // The lambdas capture the raw pointer, since a shared one would keep the material alive and
    // its token would never expire. The name is captured by value because the tween outlives this
    // call.
    Material* m = material.get();
    return Launch(std::make_shared<detail::ValueTweenCore<float>>(
                      [m, name] { return m->GetFloat(name); }, [m, name](float v) { m->SetFloat(name, v); },
                      to, duration),
                  material);
}

Tween UiTweens::MaterialVector(const std::shared_ptr<Material>& material, const std::string& name, Vec4 to,
                               float duration) {
    if (!material)
        return Dropped("material vector");
    Material* m = material.get();
    return Launch(std::make_shared<detail::ValueTweenCore<Vec4>>([m, name] { return m->GetVector(name); },
                                                                 [m, name](Vec4 v) { m->SetVector(name, v); },
                                                                 to, duration),
                  material);
}

Tween UiTweens::Type(Text& text, const std::string& content, float duration) {
    Text* t = &text;
    auto typing = std::make_shared<RichTextTyping>(content);
    // Starts at -1 so that even a count of 0 is written, which clears the old text on the first
    // render. It is shared because copies of the setter must see the same count.
    auto shown = std::make_shared<int>(-1);
    // Progress 0..1 eased; the text is only rewritten when the count of shown characters changes.
    auto set = [t, typing, shown](float p) {
        // The small addition absorbs float rounding: a product of 6.99999 counts as 7 characters,
        // not 6.
        const int count =
            static_cast<int>(std::floor(p * static_cast<float>(typing->VisibleCount()) + 1e-4f));
        if (count == *shown)
            return;
        *shown = count;
        t->SetText(typing->Prefix(count));
    };
    // The getter yields 0 and the end rule yields 1, whatever the text holds. Startup prefers an
    // end rule to the relative flag, so that flag does not alter the range.
    auto core = std::make_shared<detail::ValueTweenCore<float>>([] { return 0.f; }, set, 1.f, duration,
                                                                [](float) { return 1.f; });
    return Launch(std::move(core), text);
}

}  // namespace engine
