// Per-scene service that ticks the audio backend once per frame (update phase) with the
// frame's real time, so voices advance and finish. Made by the first audio source in a scene.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneService.h"

namespace engine {

class AudioService : public SceneService {
public:
    explicit AudioService(Scene& scene);
    ~AudioService() override;

private:
    Scene& m_Scene;
    Scene::SystemId m_System;
};

}  // namespace engine
