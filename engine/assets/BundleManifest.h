// The main asset of the manifest bundle: which bundles a platform folder holds and
// a content hash of each, so a build can tell which files changed.
// Stored as JSON text {"platform": .., "bundles": [{"name", "hash", "size"}]}.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct BundleManifestEntry {
    std::string name;  // bundle file name, no extension
    std::string hash;  // 16 hex digits of the file's 64-bit FNV-1a hash
    std::uint64_t size = 0;
};

class BundleManifest : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Manifest;
    static constexpr std::string_view kAssetName = "AssetBundleManifest";  // its name in the manifest bundle

    BundleManifest(std::string name, std::string platform, std::vector<BundleManifestEntry> bundles);

    // ---- reading and writing ----
    static std::shared_ptr<BundleManifest> FromBytes(const std::string& name,
                                                     std::span<const std::uint8_t> bytes);
    std::string ToJsonText() const;

    // ---- queries ----
    const std::string& Platform() const { return m_Platform; }
    const std::vector<BundleManifestEntry>& Bundles() const { return m_Bundles; }
    std::vector<std::string> BundleNames() const;
    const BundleManifestEntry* Find(std::string_view bundle) const;  // none when not listed

private:
    std::string m_Platform;
    std::vector<BundleManifestEntry> m_Bundles;
};

}  // namespace engine
