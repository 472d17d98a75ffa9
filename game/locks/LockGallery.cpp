// See LockGallery.h.
#include "game/locks/LockGallery.h"

#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/locks/LockBase.h"

KEYHOLE_REGISTER(LockGallery) {}

void LockGallery::OnStart() {
    // With --template the game does not start, so nothing has chosen the save folder or a file.
    if (FileUtils::PersistentDataPath().empty())
        FileUtils::SetPersistentDataPath(engine::Platform::PersistentDataPath().string());
    if (!GameDataManager::HasMissionData())
        GameDataManager::OpenSandboxMissionData(kSaveName);
    std::vector<LockBase*> locks;
    Owner().GetComponentsInChildren(locks, true);
    for (LockBase* lock : locks) lock->Init({});
}
