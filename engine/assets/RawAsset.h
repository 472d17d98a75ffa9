// The bytes and meta of an asset whose kind has no registered loader (for example
// a sprite in a headless tool that never made a renderer). Lets such code still see the data.
// Asked for by kind, not by type: every kind can come back as a RawAsset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class RawAsset : public Asset {
public:
    RawAsset(std::string name, AssetKind kind, std::vector<std::uint8_t> bytes, nlohmann::json meta);

    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    const nlohmann::json& Meta() const { return m_Meta; }

private:
    std::vector<std::uint8_t> m_Bytes;
    nlohmann::json m_Meta;
};

}  // namespace engine
