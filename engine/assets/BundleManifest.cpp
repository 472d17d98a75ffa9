// Manifest asset; see BundleManifest.h.
#include "engine/assets/BundleManifest.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Holds a platform name and its list of bundles, and converts them from and to JSON text.
// FromBytes validates the document and builds the manifest through this constructor; ToJsonText
// writes the same fields back. The queries scan the list in its stored order.
BundleManifest::BundleManifest(std::string name, std::string platform,
                               std::vector<BundleManifestEntry> bundles)
    : Asset(std::move(name), AssetKind::Manifest),
      m_Platform(std::move(platform)),
      m_Bundles(std::move(bundles)) {}

// Returns null for bad JSON, a missing platform or bundle list, or one entry without a string
// name. A missing or mistyped hash or size does not reject the manifest; that field keeps its
// default.
std::shared_ptr<BundleManifest> BundleManifest::FromBytes(const std::string& name,
                                                          std::span<const std::uint8_t> bytes) {
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object())
        return nullptr;
    const auto platform = doc.find("platform");
    const auto bundles = doc.find("bundles");
    if (platform == doc.end() || !platform->is_string() || bundles == doc.end() || !bundles->is_array()) {
        return nullptr;
    }
    std::vector<BundleManifestEntry> entries;
    for (const nlohmann::json& b : *bundles) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return nullptr;
        BundleManifestEntry e;
        e.name = b["name"].get<std::string>();
        if (b.contains("hash") && b["hash"].is_string())
            e.hash = b["hash"].get<std::string>();
        // Only non-negative integers pass: 5 is stored, while -5 or 5.0 leaves the size at 0.
        if (b.contains("size") && b["size"].is_number_unsigned())
            e.size = b["size"].get<std::uint64_t>();
        entries.push_back(std::move(e));
    }
    return std::make_shared<BundleManifest>(name, platform->get<std::string>(), std::move(entries));
}

std::string BundleManifest::ToJsonText() const {
    nlohmann::json bundles = nlohmann::json::array();
    for (const BundleManifestEntry& e : m_Bundles) {
        bundles.push_back({{"name", e.name}, {"hash", e.hash}, {"size", e.size}});
    }
    return nlohmann::json{{"platform", m_Platform}, {"bundles", std::move(bundles)}}.dump(2);
}

std::vector<std::string> BundleManifest::BundleNames() const {
    std::vector<std::string> names;
    for (const BundleManifestEntry& e : m_Bundles) names.push_back(e.name);
    return names;
}

// Returns the first match if a name is repeated. The pointer refers into m_Bundles, so it must not
// outlive the manifest.
const BundleManifestEntry* BundleManifest::Find(std::string_view bundle) const {
    for (const BundleManifestEntry& e : m_Bundles) {
        if (e.name == bundle)
            return &e;
    }
    return nullptr;
}

}  // namespace engine
