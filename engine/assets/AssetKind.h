// The kinds of asset a bundle can hold, with their stable on-disk numbers and names.
// The numbers are written into bundle files: never renumber, only append.
// Depends on nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AssetKind : std::uint8_t {
    Text = 1,       // UTF-8 text (tables, pages)
    Sprite = 2,     // PNG bytes; rect, pivot and border in the meta
    Template = 3,   // JSON text of an object template
    AudioClip = 4,  // WAV or OGG bytes
    Font = 5,       // TTF bytes
    Manifest = 6,   // JSON list of the bundles of a platform with their hashes
};

// ---- names, as used in meta files, messages and the bundler's output ----
std::string_view AssetKindName(AssetKind kind);  // "text", "sprite", ...
std::optional<AssetKind> AssetKindFromName(std::string_view name);
std::optional<AssetKind> AssetKindFromNumber(std::uint8_t number);  // none for unknown numbers

}  // namespace engine
