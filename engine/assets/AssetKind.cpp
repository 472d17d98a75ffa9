// Names and numbers of asset kinds; see AssetKind.h.
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Translates asset kinds to and from names and numbers by scanning one small table. A new kind
// needs a row here and a larger array size, or its name reads "unknown" and its number is refused.
constexpr std::array<std::pair<AssetKind, std::string_view>, 6> kKinds{{
    {AssetKind::Text, "text"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Template, "template"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::Font, "font"},
    {AssetKind::Manifest, "manifest"},
}};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind)
            return name;
    }
    return "unknown";
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    for (const auto& [k, n] : kKinds) {
        if (n == name)
            return k;
    }
    return std::nullopt;
}

// Compares against the table instead of casting, so 0 or 7 gives none.
std::optional<AssetKind> AssetKindFromNumber(std::uint8_t number) {
    for (const auto& [k, n] : kKinds) {
        if (static_cast<std::uint8_t>(k) == number)
            return k;
    }
    return std::nullopt;
}

}  // namespace engine
