// The click actions a button runs, as set in templates: method calls on scene objects by name.
#pragma once

#include <vector>

#include "engine/reflect/MethodCall.h"

namespace engine {

using ButtonClickActions = std::vector<MethodCall>;

}  // namespace engine
