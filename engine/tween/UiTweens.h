// Tween shortcuts for UI elements: colour and alpha of any graphic, fill amount of an image,
// material floats and vectors, and typing a text. A graphic's tweens have the graphic as target
// and stop quietly when it is destroyed; a material's tweens have the material as target and
// stop once the material is freed. Depends on engine/ui and engine/render.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class UiTweens {
public:
    // ---- any graphic (image or text) ----
    static Tween Colorize(Graphic& graphic, Color to, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);  // alpha only; the colour is kept

    // ---- images ----
    static Tween Fill(Image& image, float amount, float duration);

    // ---- materials ----
    static Tween MaterialFloat(const std::shared_ptr<Material>& material, const std::string& name, float to,
                               float duration);
    static Tween MaterialVector(const std::shared_ptr<Material>& material, const std::string& name, Vec4 to,
                                float duration);

    // ---- texts ----
    // Types `text` from nothing, one character at a time along the ease, rich-text tags kept whole.
    static Tween Type(Text& text, const std::string& content, float duration);
};

}  // namespace engine
