// A sprite: a rectangle of a texture with a pivot and nine-slice border, loaded from a
// bundle's sprite entry (PNG bytes + meta) or made in code. Depends on Texture and engine/assets.
// Rect and border are in texture pixels with y from the top; Pivot() is y-up like the canvas.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"

namespace engine {

struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

class Sprite : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;

    Sprite(std::string name, std::shared_ptr<Texture> texture, engine::Rect pixelRect,
           Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture);

    // ---- geometry ----
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    engine::Rect PixelRect() const { return m_Rect; }            // y from the top of the texture
    Vec2 Size() const { return {m_Rect.width, m_Rect.height}; }  // native size in canvas units
    Vec2 Pivot() const { return m_Pivot; }                       // fraction of the rect, y up
    const SpriteBorder& Border() const { return m_Border; }

private:
    std::shared_ptr<Texture> m_Texture;
    engine::Rect m_Rect;
    Vec2 m_Pivot;
    SpriteBorder m_Border;
};

}  // namespace engine
