// Runs every started routine of one scene in the Update phase, in start order.
// A routine stops when it ends, when stopped through its handle or StopAllRoutines, and
// automatically when its host component is disabled, deactivated or destroyed.
// Frames are freed at once, or right after their own resumption if they stop themselves.
#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneService.h"

namespace engine {

// ---- the game's entry points ----
RoutineHandle StartRoutine(Component& host,
                           Routine routine);  // refused (empty handle) if the host is inactive
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component& host);

class RoutineScheduler : public SceneService {
public:
    explicit RoutineScheduler(Scene& scene);
    ~RoutineScheduler() override;

    static RoutineScheduler& Of(Scene& scene) { return scene.Service<RoutineScheduler>(); }

    // ---- starting and stopping ----
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(detail::RoutineState& state);
    void StopAll(const Component& host);
    std::size_t RunningCount() const;
    std::size_t RunningCount(const Component& host) const;

    // ---- frame step (the Update-phase system calls it) ----
    void Tick();

    // ---- used by Routine's promise ----
    RoutineHandle StartChild(detail::RoutineState& parent, Routine routine);

private:
    void OnComponentStopped(Component& component) override;
    void Resume(detail::RoutineState& state);
    bool WaitOver(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);

    Scene& m_Scene;
    Scene::SystemId m_System = 0;
    std::vector<std::shared_ptr<detail::RoutineState>> m_Routines;
    bool m_Ticking = false;
};

}  // namespace engine
