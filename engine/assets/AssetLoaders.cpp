// Loader registry; see AssetLoaders.h. Registration may come from static
// initialisers, so the table lives in a function-local static.
#include "engine/assets/AssetLoaders.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/TextAsset.h"

namespace engine {
namespace {

// Keeps one loader per asset kind in a table guarded by a mutex and turns entry bytes into assets.
// Load prefers a registered loader and otherwise builds a built-in type, so registration overrides
// the defaults and Unregister brings them back.
struct Registry {
    std::mutex mutex;
    std::map<AssetKind, AssetLoader> loaders;
};

Registry& Table() {
    static Registry registry;
    return registry;
}

}  // namespace

// Replaces an earlier loader for the kind. The constant true lets a static variable's initialiser
// make the call.
bool AssetLoaders::Register(AssetKind kind, AssetLoader loader) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    r.loaders[kind] = std::move(loader);
    return true;
}

void AssetLoaders::Unregister(AssetKind kind) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    r.loaders.erase(kind);
}

bool AssetLoaders::Has(AssetKind kind) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    return r.loaders.count(kind) > 0;
}

// Returns a copy, which stays callable after Unregister; it is empty when only a built-in applies.
AssetLoader AssetLoaders::Get(AssetKind kind) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    auto it = r.loaders.find(kind);
    return it == r.loaders.end() ? AssetLoader{} : it->second;
}

std::shared_ptr<Asset> AssetLoaders::Load(AssetKind kind, const std::string& name,
                                          std::span<const std::uint8_t> bytes, const nlohmann::json& meta) {
    // Copied under the lock so that the call below does not depend on the table.
    AssetLoader loader;
    {
        Registry& r = Table();
        std::lock_guard lock(r.mutex);
        auto it = r.loaders.find(kind);
        if (it != r.loaders.end())
            loader = it->second;
    }
    // Called outside the lock: a loader may itself load other assets.
    if (loader)
        return loader(name, bytes, meta);
    switch (kind) {
        case AssetKind::Text:
            return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
        case AssetKind::Manifest:
            return BundleManifest::FromBytes(name, bytes);
        // Other kinds without a loader keep their undecoded bytes and meta in a RawAsset, so they
        // load without an error.
        default:
            return std::make_shared<RawAsset>(name, kind,
                                              std::vector<std::uint8_t>(bytes.begin(), bytes.end()), meta);
    }
}

}  // namespace engine
