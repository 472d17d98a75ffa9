// Sprite geometry; see Sprite.h.
#include "engine/render/Sprite.h"

namespace engine {

// Describes a region of a shared texture; the sprite holds a reference that keeps the texture
// alive.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, engine::Rect pixelRect, Vec2 pivot,
               SpriteBorder border)
    : Asset(std::move(name), kKind),
      m_Texture(std::move(texture)),
      m_Rect(pixelRect),
      m_Pivot(pivot),
      m_Border(border) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture)
        return nullptr;
    // The size is read before the texture is moved into the sprite; a 64 x 32 texture gives the
    // rect 0, 0, 64, 32.
    const engine::Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), r);
}

}  // namespace engine
