// Registers the loaders that turn sprite and font entries of a bundle into Sprite and
// FontAsset, from a static initialiser so any program linking the engine has them.
#include <algorithm>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/SpriteMeta.h"
#include "engine/platform/Log.h"
#include "engine/render/FontAsset.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadSprite(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const nlohmann::json& meta) {
    std::string error;
    auto texture = Texture::FromImageBytes(bytes, &error);
    if (!texture) {
        Log::Error("sprite " + name + ": " + error);
        return nullptr;
    }
    SpriteMeta sm;
    if (!meta.is_null() && !SpriteMeta::FromJson(meta, sm, error)) {
        Log::Error("sprite " + name + ": " + error);
        return nullptr;
    }
    engine::Rect rect{static_cast<float>(sm.x), static_cast<float>(sm.y), static_cast<float>(sm.width),
                      static_cast<float>(sm.height)};
    if (sm.width <= 0 || sm.height <= 0) {  // no rect in the meta: the whole picture
        rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    // A rect reaching outside the picture is a broken entry; clamp rather than read outside.
    rect.x = std::clamp(rect.x, 0.f, static_cast<float>(texture->Width()));
    rect.y = std::clamp(rect.y, 0.f, static_cast<float>(texture->Height()));
    rect.width = std::min(rect.width, static_cast<float>(texture->Width()) - rect.x);
    rect.height = std::min(rect.height, static_cast<float>(texture->Height()) - rect.y);
    const SpriteBorder border{static_cast<float>(sm.borderLeft), static_cast<float>(sm.borderTop),
                              static_cast<float>(sm.borderRight), static_cast<float>(sm.borderBottom)};
    // Meta pivots count y from the top; the canvas counts it from the bottom.
    return std::make_shared<Sprite>(name, std::move(texture), rect, Vec2{sm.pivotX, 1.f - sm.pivotY}, border);
}

std::shared_ptr<Asset> LoadFont(const std::string& name, std::span<const std::uint8_t> bytes,
                                const nlohmann::json& /*meta*/) {
    if (bytes.size() < 12) {
        Log::Error("font " + name + ": too short to be a TrueType font");
        return nullptr;
    }
    return std::make_shared<FontAsset>(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

[[maybe_unused]] const bool g_Registered = AssetLoaders::Register(AssetKind::Sprite, LoadSprite) &&
                                           AssetLoaders::Register(AssetKind::Font, LoadFont);

}  // namespace
}  // namespace engine
