// Delayed actions and named tasks; see TimedTaskHost.h.
#include "game/core/TimedTaskHost.h"

#include "engine/platform/Log.h"

void TimedTaskHost::AddCoroutine(const std::string& name, engine::Routine routine) {
    RemoveCoroutine(name);
    engine::RoutineHandle handle = engine::StartRoutine(*this, std::move(routine));
    if (!handle) {
        // Either it ended inside its first step or the host is inactive; both leave nothing to stop.
        if (!IsActiveAndEnabled())
            engine::Log::Warning("timed task \"" + name + "\" not started: its host is inactive");
    }
    m_Coroutines[name] = handle;
}

void TimedTaskHost::RemoveCoroutine(const std::string& name) {
    auto found = m_Coroutines.find(name);
    if (found == m_Coroutines.end())
        return;
    engine::RoutineHandle handle = found->second;
    m_Coroutines.erase(found);
    handle.Stop();  // does nothing for a task that already ended
}

bool TimedTaskHost::IsCoroutineRunning(const std::string& name) const {
    auto found = m_Coroutines.find(name);
    return found != m_Coroutines.end() && found->second.IsRunning();
}

engine::RoutineHandle TimedTaskHost::DelayStart(int Frame, Action action) {
    return engine::StartRoutine(*this, Delay(Frame, std::move(action)));
}

engine::RoutineHandle TimedTaskHost::DelayStart(float Time, Action action) {
    return engine::StartRoutine(*this, Delay(Time, std::move(action)));
}

engine::Routine TimedTaskHost::Delay(int /*Frame*/, Action action) {
    co_await engine::NextFrame{};
    if (action)
        action();
}

engine::Routine TimedTaskHost::Delay(float Time, Action action) {
    co_await engine::WaitForSeconds{Time};
    if (action)
        action();
}
