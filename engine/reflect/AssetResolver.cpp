// Run-time asset lookup for templates; see AssetResolver.h.
#include "engine/reflect/AssetResolver.h"

#include <tuple>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/Template.h"

namespace engine {

// Finds assets for templates by bundle name, asset name and kind. UseBundle and Provide register
// the sources, and FindAsset consults them in a fixed order; FindTemplate is the same lookup in
// "prefabs". The shared Default() instance holds its bundles and assets through shared pointers
// until they are replaced, removed or cleared.
AssetResolver& AssetResolver::Default() {
    static AssetResolver resolver;
    return resolver;
}

void AssetResolver::UseBundle(std::string bundleName, std::shared_ptr<AssetBundle> bundle) {
    if (bundle) {
        m_Bundles[std::move(bundleName)] = std::move(bundle);
    } else {
        m_Bundles.erase(bundleName);
    }
}

void AssetResolver::Provide(std::string bundleName, std::shared_ptr<Asset> asset) {
    if (!asset)
        return;
    // The key can still read asset, because std::move only casts and the pointer is emptied later,
    // inside the assignment.
    m_Provided[{std::move(bundleName), asset->Name(), asset->Kind()}] = std::move(asset);
}

void AssetResolver::Clear() {
    m_Bundles.clear();
    m_Provided.clear();
}

bool AssetResolver::FindAsset(std::string_view bundle, std::string_view name, AssetKind kind,
                              std::shared_ptr<Asset>& out) {
    out.reset();
    auto provided = m_Provided.find({std::string(bundle), std::string(name), kind});
    // The first matching source decides: a provided asset hides the bundle's, and an open bundle
    // that lacks the asset is not followed by a try at the built-in resources.
    if (provided != m_Provided.end()) {
        out = provided->second;
    } else if (auto it = m_Bundles.find(bundle); it != m_Bundles.end() && it->second) {
        out = it->second->LoadAsset(name, kind);
    } else if (bundle == "resources") {
        out = Resources::Load(name, kind);
    }
    return out != nullptr;
}

std::shared_ptr<const Template> AssetResolver::FindTemplate(std::string_view name) {
    std::shared_ptr<Asset> asset;
    if (!FindAsset("prefabs", name, AssetKind::Template, asset))
        return nullptr;
    return std::dynamic_pointer_cast<const Template>(asset);
}

}  // namespace engine
