// Asset base; see Asset.h.
#include "engine/assets/Asset.h"

#include <utility>

namespace engine {

Asset::Asset(std::string name, AssetKind kind) : m_Name(std::move(name)), m_Kind(kind) {}
Asset::~Asset() = default;

}  // namespace engine
