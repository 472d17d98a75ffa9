// Raw asset; see RawAsset.h.
#include "engine/assets/RawAsset.h"

#include <utility>

namespace engine {

RawAsset::RawAsset(std::string name, AssetKind kind, std::vector<std::uint8_t> bytes, nlohmann::json meta)
    : Asset(std::move(name), kind), m_Bytes(std::move(bytes)), m_Meta(std::move(meta)) {}

}  // namespace engine
