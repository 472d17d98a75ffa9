// Template instantiation for the UI; see UIRootTemplates.h.
#include "game/ui/UIRootTemplates.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "game/core/AssetBundleManager.h"

void UIRootTemplates::ShareOpenBundles() {
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    if (!bundles)
        return;
    for (AssetBundleNames name : kAllAssetBundleNames) {
        const LoadedAssetBundle* loaded = nullptr;
        if (bundles->GetLoadedAssetBundle(name, loaded) && loaded && loaded->m_AssetBundle)
            engine::AssetResolver::Default().UseBundle(std::string(AssetBundleNamesText(name)), loaded->m_AssetBundle);
    }
}

engine::SceneObject* UIRootTemplates::Instantiate(const engine::Asset& templ, engine::SceneObject* parent) {
    const auto* tmpl = dynamic_cast<const engine::Template*>(&templ);
    if (!tmpl) {
        engine::Log::Error("\"" + templ.Name() + "\" is not an object template");
        return nullptr;
    }
    ShareOpenBundles();
    return tmpl->Instantiate(parent);
}
