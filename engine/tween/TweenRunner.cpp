// Per-scene tween runner.
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Advances a scene's tweens from one Update system, then sweeps killed and nested ones out of the
// list. The system's lambda captures this runner, so the destructor unregisters it before anything
// else goes. Shared ownership lets handles outlive the runner and still read the killed mark.
TweenRunner::TweenRunner(Scene& scene) : m_Scene(scene) {
    m_System = scene.AddSystem(FramePhase::Update, [this] { Tick(); });
}

TweenRunner::~TweenRunner() {
    m_Scene.RemoveSystem(m_System);
    for (auto& tween : m_Tweens) tween->MarkKilled();  // handles read "not active" from here on
    m_Tweens.clear();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween)
        m_Tweens.push_back(std::move(tween));
}

void TweenRunner::Tick() {
    const std::int64_t frame = Time::FrameCount();
    const double game = Time::DeltaTime();
    const double real = Time::UnscaledDeltaTime();
    // Index walk: callbacks may add tweens (appended, first run next frame) or kill any.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        // Holds its own reference because a callback inside Advance may add tweens and reallocate
        // the vector.
        const std::shared_ptr<detail::TweenCore> tween = m_Tweens[i];
        if (tween->createdFrame == frame)
            continue;
        tween->Advance(tween->timeMode == TimeMode::Real ? real : game);
    }
    // Waiting until the walk is over keeps its indices steady.
    std::erase_if(m_Tweens, [](const auto& t) { return t->killed || t->nested; });
}

std::size_t TweenRunner::ActiveCount() const {
    // Killed tweens can stay listed until the next sweep, so the count filters them out.
    return static_cast<std::size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(),
                                                  [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace engine
