// Calls by name and field access on live components; see Reflect.h.
#include "engine/reflect/Reflect.h"

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/WriteContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::reflect {
namespace {
// Message prefix such as "Image on Window_Bag/Slot1". Owner() is asked only when the component is
// attached, so one fresh from CreateComponent can be named too.
std::string Where(const Component& component) {
    const std::string place = component.IsAttached() ? component.Owner().Path() : std::string("(unattached)");
    return std::string(component.TypeName()) + " on " + place;
}
}  // namespace

const TypeInfo* TypeOf(const Component& component) {
    // typeid on a polymorphic reference gives the run-time class, so this finds the entry of the
    // most derived type.
    if (const TypeInfo* exact = TypeRegistry::Find(typeid(component)))
        return exact;
    // A subclass that did not register itself is described as its nearest registered class.
    const TypeInfo* named = TypeRegistry::FindComponent(component.TypeName());
    // The name alone is not enough: field and method accessors work on an untyped pointer, so the
    // entry is used only when the object really is an instance of that class.
    return named && named->IsInstance(component) ? named : nullptr;
}

std::unique_ptr<Component> CreateComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::FindComponent(typeName);
    if (!info) {
        Log::Error("no component type named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    if (!info->CanCreate()) {
        Log::Error("component type " + info->Name() + " cannot be created from data");
        return nullptr;
    }
    return info->Create();
}

// A component without type information still yields "type" and "enabled", so a dump keeps an entry
// for it.
nlohmann::json Describe(const Component& component, const SceneObject* root) {
    nlohmann::json out = nlohmann::json::object();
    out["type"] = std::string(component.TypeName());
    out["enabled"] = component.Enabled();
    const TypeInfo* info = TypeOf(component);
    if (!info)
        return out;
    const WriteContext context{root};
    // Accessors receive a void* that was made from a Component*. Keep that cast in every caller: a
    // pointer to a derived class may hold a different address, and void* would hide the
    // difference.
    const void* self = static_cast<const Component*>(&component);
    for (const FieldInfo* f : info->Fields()) out[f->name] = f->write(self, context);
    return out;
}

std::optional<nlohmann::json> Get(const Component& component, std::string_view field) {
    const TypeInfo* info = TypeOf(component);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f)
        return std::nullopt;
    // The empty WriteContext has no root, so references come out as full scene paths.
    return f->write(static_cast<const Component*>(&component), WriteContext{});
}

bool Set(Component& component, std::string_view field, const nlohmann::json& value) {
    const TypeInfo* info = TypeOf(component);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) {
        Log::Error(Where(component) + " has no field " + std::string(field));
        return false;
    }
    // No error list is set on this context, so problems go to the log.
    ReadContext context;
    // A component not yet on an object has no tree to resolve references in.
    SceneObject* top = component.IsAttached() ? &component.Owner() : nullptr;
    while (top && top->Parent()) top = top->Parent();
    context.root = top;
    context.file = "set";
    context.object = component.IsAttached() ? component.Owner().Path() : std::string("(unattached)");
    // With the object path set above, a bad value is reported as "Window_Bag/Slot1 >
    // Image.m_Sprite".
    ReadContext::Scope scope(context, std::string(component.TypeName()) + "." + f->name);
    // An error reported through the context counts as failure even when the read itself returns
    // true.
    return f->read(static_cast<Component*>(&component), value, context) && context.errorCount == 0;
}

const MethodInfo* FindMethod(const Component& component, std::string_view method) {
    const TypeInfo* info = TypeOf(component);
    return info ? info->FindMethod(method) : nullptr;
}

bool HasMethod(const Component& component, std::string_view method) {
    return FindMethod(component, method) != nullptr;
}

// The argument is converted before the call, so a method never runs with one that does not fit.
bool Invoke(Component& component, std::string_view method, const MethodArg& arg) {
    const MethodInfo* info = FindMethod(component, method);
    if (!info) {
        Log::Error(Where(component) + " has no method " + std::string(method));
        return false;
    }
    MethodArg converted;
    std::string reason;
    if (!info->ConvertArg(arg, converted, reason)) {
        Log::Error(Where(component) + ": " + reason);
        return false;
    }
    // The component is not touched after this line, because the method may have destroyed it.
    info->call(static_cast<Component*>(&component), converted);
    return true;
}

}  // namespace engine::reflect
