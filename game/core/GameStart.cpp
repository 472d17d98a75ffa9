// The start scene; see GameStart.h.
#include "game/core/GameStart.h"

#include <string>

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/AutomationSaves.h"
#include "game/core/GameManager.h"
#include "game/platform/PlatformBridges.h"

void StartKeyhole(engine::App& app) {
    AssetBundleManager::FinishRequestsEachFrame = app.IsHeadless();
    AutomationSaves::Install(app.Hooks());
    PlatformBridges::Start(app);
    engine::SceneObject* object = app.GetScene().CreateRoot(std::string(ApplicationObject::kName));
    object->AddComponent<GameManager>();
}
