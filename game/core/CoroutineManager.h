// Delayed actions and named timed tasks hosted on the application object (see TimedTaskHost).
// Made on first use of Instance(); lives as long as the application object.
#pragma once

#include "game/core/TimedTaskHost.h"

class CoroutineManager : public TimedTaskHost {
public:
    static CoroutineManager* Instance();  // none (logged) only when there is no scene
    static CoroutineManager* Existing();  // none until made
    std::string_view TypeName() const override { return "CoroutineManager"; }
};
