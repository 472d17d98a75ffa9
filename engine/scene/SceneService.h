// Per-scene services (routine scheduler, event system) owned by the scene and freed after its objects.
// A service hears when a watched component stops running (disabled, deactivated or destroyed),
// so work bound to a component's lifetime ends with it. Main thread only.
#pragma once

namespace engine {

class Component;

class SceneService {
public:
    SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;
    virtual ~SceneService() = default;

    // Called for components marked with Scene::Watch, right after their OnDisable.
    virtual void OnComponentStopped(Component& /*component*/) {}
};

}  // namespace engine
