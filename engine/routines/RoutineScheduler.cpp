// Routine start, stop and the per-frame resumption; see RoutineScheduler.h.
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
// Float seconds summed frame by frame land a hair under whole targets (30 x 1/60 < 0.5).
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineHandle StartRoutine(Component& host, Routine routine) {
    Scene* scene = host.Owner().GetScene();
    if (!scene) {
        Log::Warning("routine not started: host component is not in a scene");
        return {};
    }
    return RoutineScheduler::Of(*scene).Start(host, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void StopAllRoutines(Component& host) {
    if (Scene* scene = host.Owner().GetScene()) {
        if (auto* scheduler = scene->FindService<RoutineScheduler>())
            scheduler->StopAll(host);
    }
}

RoutineScheduler::RoutineScheduler(Scene& scene) : m_Scene(scene) {
    m_System = scene.AddSystem(FramePhase::Update, [this] { Tick(); });
}

RoutineScheduler::~RoutineScheduler() {
    m_Scene.RemoveSystem(m_System);
    // States free their frames; mark them finished first so handles read "not running".
    for (auto& state : m_Routines) state->finished = true;
    m_Routines.clear();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid())
        return {};
    if (!host.IsActiveAndEnabled()) {
        Log::Warning("routine not started: host " + host.Owner().Path() + " is inactive or disabled");
        return {};  // the unstarted routine is freed here
    }
    auto state = std::make_shared<detail::RoutineState>();
    Routine::Handle frame = routine.Release();
    frame.promise().state = state.get();
    state->frame = frame;
    state->scheduler = this;
    state->hostIdentity = &host;
    state->host = &host;
    m_Scene.Watch(host);
    m_Routines.push_back(state);
    Resume(*state);  // runs up to the first wait, like a plain call
    return RoutineHandle(state);
}

RoutineHandle RoutineScheduler::StartChild(detail::RoutineState& parent, Routine routine) {
    Component* host = parent.host.Get();
    if (!host)
        return {};
    RoutineHandle handle = Start(*host, std::move(routine));
    parent.child = handle.m_State;
    return handle;
}

void RoutineScheduler::Stop(detail::RoutineState& state) {
    if (state.finished)
        return;
    state.finished = true;
    if (auto child = state.child.lock())
        Stop(*child);
    // A routine stopping itself is still on the stack; Resume frees it when it returns.
    if (!state.running && state.frame) {
        auto frame = std::exchange(state.frame, {});
        frame.destroy();
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    for (std::size_t i = 0; i < m_Routines.size(); ++i) {
        auto state = m_Routines[i];  // keep it alive while its frame is destroyed
        if (state->hostIdentity == &host)
            Stop(*state);
    }
}

void RoutineScheduler::OnComponentStopped(Component& component) {
    StopAll(component);
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(), [](const auto& s) { return !s->finished; }));
}

std::size_t RoutineScheduler::RunningCount(const Component& host) const {
    return static_cast<std::size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(),
                      [&host](const auto& s) { return !s->finished && s->hostIdentity == &host; }));
}

bool RoutineScheduler::WaitOver(detail::RoutineState& state) {
    using detail::RoutineWait;
    if (state.waitFrame >= Time::FrameCount())
        return false;  // a wait begun this frame starts counting next frame
    switch (state.wait) {
        case RoutineWait::None:
        case RoutineWait::Frame:
            return true;
        case RoutineWait::GameSeconds:
        case RoutineWait::RealSeconds: {
            state.waitElapsed +=
                state.wait == RoutineWait::GameSeconds ? Time::DeltaTime() : Time::UnscaledDeltaTime();
            if (state.waitElapsed + kTimeEpsilon < state.waitTarget)
                return false;
            state.carry = std::max(0.0, state.waitElapsed - state.waitTarget);
            state.carryClock = state.wait;
            return true;
        }
        case RoutineWait::Routine: {
            auto other = state.waitOn.lock();
            return !other || other->finished;
        }
        case RoutineWait::Poll:
            return !state.poll || state.poll();
    }
    return true;
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    state.wait = detail::RoutineWait::None;
    state.poll = nullptr;
    state.running = true;
    state.frame.resume();
    state.running = false;
    state.carryClock = detail::RoutineWait::None;
    if (state.frame && (state.frame.done() || state.finished))
        Finish(state);
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.finished = true;
    if (auto frame = std::exchange(state.frame, {}))
        frame.destroy();
}

void RoutineScheduler::Tick() {
    if (m_Ticking)
        return;
    m_Ticking = true;
    // Routines started during the pass already ran to their first wait; they are left alone.
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto state = m_Routines[i];
        if (state->finished)
            continue;
        if (!state->host) {  // the host went without telling us (freed outside a scene)
            Stop(*state);
            continue;
        }
        if (WaitOver(*state))
            Resume(*state);
    }
    std::erase_if(m_Routines, [](const auto& s) { return s->finished; });
    m_Ticking = false;
}

}  // namespace engine
