// Runs the top-level tweens of one scene once per frame (Update phase), in creation order,
// in game or real time per tween. Killed tweens are dropped after the pass. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneService.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenRunner : public SceneService {
public:
    explicit TweenRunner(Scene& scene);
    ~TweenRunner() override;

    static TweenRunner& Of(Scene& scene) { return scene.Service<TweenRunner>(); }

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Tick();  // the Update-phase system
    std::size_t ActiveCount() const;
    // A copy, so callers may kill or create tweens while walking it.
    std::vector<std::shared_ptr<detail::TweenCore>> Snapshot() const { return m_Tweens; }

private:
    Scene& m_Scene;
    Scene::SystemId m_System = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> m_Tweens;
};

}  // namespace engine
