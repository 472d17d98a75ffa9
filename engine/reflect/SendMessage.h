// Calls the named method on every component of an object that has it, in component order.
// True when at least one component took it; otherwise an error is logged. Main thread only.
#pragma once

#include <string_view>

#include "engine/reflect/MethodArg.h"

namespace engine {

class SceneObject;

bool SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg = {});
// The same call without the error when no component takes it, for callers that report a miss
// in their own words (the platform's message delivery).
bool TrySendMessage(SceneObject& object, std::string_view method, const MethodArg& arg = {});

}  // namespace engine
