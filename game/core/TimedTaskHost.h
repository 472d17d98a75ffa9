// What CoroutineManager and DelayCallAction share: actions run a frame or some game seconds
// later, and named timed tasks where a new task under a used name stops the old one.
// Tasks run on this component's scene object through engine/routines and stop with it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"

class TimedTaskHost : public engine::Component {
public:
    using Action = std::function<void()>;

    // ---- named tasks ----
    void AddCoroutine(const std::string& name, engine::Routine routine);  // replaces a task of that name
    void RemoveCoroutine(const std::string& name);                        // unknown name: nothing
    bool IsCoroutineRunning(const std::string& name) const;

    // ---- delayed actions, started on this host ----
    engine::RoutineHandle DelayStart(int Frame, Action action);   // next frame
    engine::RoutineHandle DelayStart(float Time, Action action);  // after Time game seconds

    // ---- routines that run on whoever starts them ----
    static engine::Routine Delay(int Frame, Action action);  // Frame is not a count: always one frame
    static engine::Routine Delay(float Time, Action action);

    // A task that ended by itself stays here until its name is reused or removed.
    std::map<std::string, engine::RoutineHandle> m_Coroutines;
};
