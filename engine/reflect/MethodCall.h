// A call by name stored in data, such as a button's click list: target object, optionally
// the component type on it, the method and an optional argument. Invoke() reports failures
// (false + error log) instead of throwing: a dead target, an unknown method, a bad argument.
#pragma once

#include <string>

#include "engine/reflect/MethodArg.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

struct MethodCall {
    Ref<SceneObject> m_Target;
    std::string m_Component;  // type name; empty: every component of the target that has the method
    std::string m_Method;
    MethodArg m_Arg;

    bool Invoke() const;
};

}  // namespace engine
