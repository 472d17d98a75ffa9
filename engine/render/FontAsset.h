// A font shipped in a bundle: the TTF bytes, kept alive while any font size made from them is open.
// Depends on engine/assets. The font library (FontLibrary) opens sizes from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class FontAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;

    FontAsset(std::string name, std::vector<std::uint8_t> bytes);
    static std::shared_ptr<FontAsset> FromFile(std::string name,
                                               const std::string& path);  // none if unreadable

    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace engine
