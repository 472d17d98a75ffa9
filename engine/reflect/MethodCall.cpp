// Calls by name stored in data; see MethodCall.h. Registered as a record so templates can
// hold lists of them; the record check makes the content build fail on unknown methods.
#include "engine/reflect/MethodCall.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Checks and performs calls that data describes by target, component type, method name and
// argument. When content is read, the record check runs Problem, which resolves the call and tries
// the argument conversion without calling anything. At run time Invoke resolves the target again,
// then either sends the message to the whole object or calls one component found by FindOn. A type
// name matches the component's own type or a registered base.
bool Matches(const Component& c, std::string_view typeName) {
    if (c.TypeName() == typeName)
        return true;
    const TypeInfo* info = reflect::TypeOf(c);
    return info && info->IsA(typeName);
}

Component* FindOn(const SceneObject& object, std::string_view typeName) {
    // The first match in component order wins, so a second component of the same type is not
    // reached by type name. Components being destroyed are passed over.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->IsDestroying() && Matches(*c, typeName))
            return c;
    }
    return nullptr;
}

// Problems with a call, found without calling it; empty when it would work.
std::string Problem(const MethodCall& call) {
    if (call.m_Method.empty())
        return "no method named";
    SceneObject* target = call.m_Target.Get();
    if (!target)
        return "no target object for " + call.m_Method;
    MethodArg converted;
    std::string reason;
    if (!call.m_Component.empty()) {
        // Asked before the target is searched, so a misspelt type is reported differently from a
        // component that is merely absent.
        if (!TypeRegistry::FindComponent(call.m_Component))
            return "unknown component type \"" + call.m_Component + "\"";
        Component* c = FindOn(*target, call.m_Component);
        if (!c)
            return target->Name() + " has no " + call.m_Component;
        const MethodInfo* info = reflect::FindMethod(*c, call.m_Method);
        if (!info)
            return "unknown method \"" + call.m_Method + "\" on " + call.m_Component;
        if (!info->ConvertArg(call.m_Arg, converted, reason))
            return reason;
        return {};
    }
    bool found = false;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        const MethodInfo* info = reflect::FindMethod(*target->ComponentAt(i), call.m_Method);
        if (!info)
            continue;
        // One component with the method is enough, but each one that has it must accept the
        // argument; the first refusal becomes the problem.
        found = true;
        if (!info->ConvertArg(call.m_Arg, converted, reason))
            return reason;
    }
    if (!found)
        return "unknown method \"" + call.m_Method + "\": no component of " + target->Name() + " has it";
    return {};
}

}  // namespace

KEYHOLE_RECORD(MethodCall) {
    type.Field("m_Target", &MethodCall::m_Target);
    type.Field("m_Component", &MethodCall::m_Component);
    type.Field("m_Method", &MethodCall::m_Method);
    type.Field("m_Arg", &MethodCall::m_Arg);
    type.Check([](const MethodCall& call, ReadContext& context) {
        // A slot with a target but no method is still reported, as is a method without a target.
        if (call.m_Method.empty() && !call.m_Target)
            return;  // an unused slot
        const std::string problem = Problem(call);
        if (problem.empty())
            return;
        // The scope lives until the lambda returns, so the error is raised while it is in force.
        ReadContext::Scope scope(context, "m_Method");
        context.Error(problem);
    });
}

bool MethodCall::Invoke() const {
    SceneObject* target = m_Target.Get();
    if (!target) {
        Log::Error("call " + m_Method + ": the target object is gone");
        return false;
    }
    // Without a type name the call goes out as a message on the target, and its result is passed
    // on.
    if (m_Component.empty())
        return SendMessage(*target, m_Method, m_Arg);
    Component* c = FindOn(*target, m_Component);
    if (!c) {
        Log::Error("call " + m_Method + ": " + target->Path() + " has no " + m_Component);
        return false;
    }
    return reflect::Invoke(*c, m_Method, m_Arg);
}

}  // namespace engine
