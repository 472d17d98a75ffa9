// Lands the save store's changes once a frame as whole steps (GameDataManager::CommitStep).
// The running game puts one on its start object; while it lives, save writes are deferred.
#pragma once

#include "engine/scene/Component.h"

class SaveCommitter : public engine::Component {
public:
    SaveCommitter() { SetWantsUpdate(true); }
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};
