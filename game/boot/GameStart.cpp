// The start scene; see GameStart.h.
#include "game/boot/GameStart.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameManager.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/AutomationSaves.h"
#include "game/core/SaveCommitter.h"
#include "game/data/FileManager.h"
#include "game/platform/PlatformBridges.h"

namespace {
// The kill test's hook: KEYHOLE_KILL_AT_RENAME=N ends the process the hard way just before the
// N-th save rename, as a crash at that write would.
void InstallKillAtRename() {
    const char* text = std::getenv("KEYHOLE_KILL_AT_RENAME");
    const long target = text ? std::strtol(text, nullptr, 10) : 0;
    if (target <= 0)
        return;
    FileManager::FailBeforeRename = [target, count = 0L](const std::string&) mutable {
        if (++count == target)
            std::raise(SIGKILL);
        return false;
    };
}
}  // namespace

void StartKeyhole(engine::App& app) {
    InstallKillAtRename();
    AssetBundleManager::FinishRequestsEachFrame = app.IsHeadless();
    AutomationSaves::Install(app.Hooks());
    PlatformBridges::Start(app);
    engine::SceneObject* object = app.GetScene().CreateRoot(std::string(ApplicationObject::kName));
    // Save changes land once a frame as whole steps; added first so its writes are deferred
    // before start-up changes anything.
    object->AddComponent<SaveCommitter>();
    object->AddComponent<GameManager>();
}
