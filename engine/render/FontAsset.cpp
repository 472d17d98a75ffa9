// Font bytes; see FontAsset.h.
#include "engine/render/FontAsset.h"

#include <fstream>
#include <iterator>

namespace engine {

// Holds a font's raw bytes as an asset. FromFile reads the whole file in binary mode and moves the
// bytes into the constructor; it returns null when the file cannot be opened or is empty.
FontAsset::FontAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name), kKind), m_Bytes(std::move(bytes)) {}

std::shared_ptr<FontAsset> FontAsset::FromFile(std::string name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    return std::make_shared<FontAsset>(std::move(name), std::move(bytes));
}

}  // namespace engine
