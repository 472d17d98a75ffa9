// See SaveCommitter.h.
#include "game/core/SaveCommitter.h"

#include "game/data/GameDataManager.h"

void SaveCommitter::OnCreate() {
    GameDataManager::DeferWrites(true);
}

void SaveCommitter::OnUpdate() {
    GameDataManager::CommitStep();
}

void SaveCommitter::OnApplicationPause(bool) {
    // The system may end a paused app without another frame.
    GameDataManager::CommitStep();
}

void SaveCommitter::OnDestroy() {
    GameDataManager::DeferWrites(false);
}
