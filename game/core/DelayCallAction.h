// The twin of CoroutineManager hosted on the publisher SDK's persistent object "VeltrixSDK",
// so its tasks live and stop with that object. Made on first use of Instance(); the object is
// made too when the SDK has not created it yet.
#pragma once

#include <string_view>

#include "game/core/TimedTaskHost.h"

class DelayCallAction : public TimedTaskHost {
public:
    static constexpr std::string_view kHostName = "VeltrixSDK";

    static DelayCallAction* Instance();  // none (logged) only when there is no scene
    static DelayCallAction* Existing();  // none until made
    std::string_view TypeName() const override { return "DelayCallAction"; }

    engine::RoutineHandle DelayAction(float Time, Action action) {
        return DelayStart(Time, std::move(action));
    }
};
