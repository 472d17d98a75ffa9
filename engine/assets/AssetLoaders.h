// Per-kind loader functions that turn an asset's bytes and meta into a typed asset.
// Render, audio and template code register theirs at start-up, so this folder never
// depends on them. Text and manifest kinds are built in; a kind without a loader loads as RawAsset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

// Returns the asset, or none when the bytes cannot be turned into one (the caller logs).
using AssetLoader = std::function<std::shared_ptr<Asset>(
    const std::string& name, std::span<const std::uint8_t> bytes, const nlohmann::json& meta)>;

class AssetLoaders {
public:
    // ---- registration ----
    static bool Register(AssetKind kind, AssetLoader loader);  // replaces an earlier one; returns true
    static void Unregister(AssetKind kind);
    static bool Has(AssetKind kind);
    static AssetLoader Get(AssetKind kind);  // empty when none is registered

    // ---- loading ----
    // Registered loader if any, else the built-in one (text, manifest), else a RawAsset.
    static std::shared_ptr<Asset> Load(AssetKind kind, const std::string& name,
                                       std::span<const std::uint8_t> bytes, const nlohmann::json& meta);
};

}  // namespace engine
