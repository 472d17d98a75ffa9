// Stand-in panels over the UI; see SandboxTemplates.h.
#include "game/platform/SandboxTemplates.h"

#include "engine/platform/Log.h"
#include "game/core/AssetBundleManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIRootTemplates.h"

// Loads a panel template by name and instantiates it under the UI root. Without an asset manager,
// the template or the UI root it logs one error and returns null, so callers must be ready to go
// on without a panel.
engine::SceneObject* SandboxTemplates::InstantiateOverUi(const std::string& templateName) {
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    std::shared_ptr<engine::Asset> templ =
        bundles ? bundles->LoadAsset(AssetBundleNames::prefabs, templateName, engine::AssetKind::Template)
                : nullptr;
    if (!templ || !UIRoot::Instance) {
        engine::Log::Error("desktop stand-in: no template \"" + templateName +
                           "\" or no UI root to show it in");
        return nullptr;
    }
    return UIRootTemplates::Instantiate(*templ, &UIRoot::Instance->Owner());
}
