// The start scene; see GameStart.h.
#include "game/core/GameStart.h"

#include <string>

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveCommitter.h"

void StartKeyhole(engine::App& app) {
    AssetBundleManager::FinishRequestsEachFrame = app.IsHeadless();
    engine::SceneObject* object = app.GetScene().CreateRoot(std::string(ApplicationObject::kName));
    // Save changes land once a frame as whole steps; added first so its writes are deferred
    // before start-up changes anything.
    object->AddComponent<SaveCommitter>();
    object->AddComponent<GameManager>();
}
