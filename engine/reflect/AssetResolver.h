// The run-time asset source for templates: asset references and nested templates are loaded
// from the bundles the game has opened (handed in with UseBundle), from the built-in
// resources for bundle "resources", or from assets provided directly (tests, built-ins).
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/reflect/AssetSource.h"

namespace engine {

class AssetBundle;

class AssetResolver : public AssetSource {
public:
    static AssetResolver& Default();

    // ---- what it can see ----
    void UseBundle(std::string bundleName, std::shared_ptr<AssetBundle> bundle);  // none removes it
    void Provide(std::string bundleName, std::shared_ptr<Asset> asset);  // by the asset's name and kind
    void Clear();  // forgets bundles and provided assets

    // ---- AssetSource ----
    bool FindAsset(std::string_view bundle, std::string_view name, AssetKind kind,
                   std::shared_ptr<Asset>& out) override;
    std::shared_ptr<const Template> FindTemplate(std::string_view name) override;

private:
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> m_Bundles;
    std::map<std::tuple<std::string, std::string, AssetKind>, std::shared_ptr<Asset>> m_Provided;
};

}  // namespace engine
