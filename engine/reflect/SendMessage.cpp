// Messages by method name to every component of an object; also the by-name call the
// platform's message delivery (engine/app) uses. See SendMessage.h.
#include "engine/reflect/SendMessage.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Calls every component that has the method; a method may destroy the object, so the
// object is watched through a Ref. Returns how many components took it.
int Deliver(SceneObject& object, std::string_view method, const MethodArg& arg) {
    Ref<SceneObject> alive(&object);
    int taken = 0;
    for (std::size_t i = 0; alive && i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroying())
            continue;
        const MethodInfo* info = reflect::FindMethod(*c, method);
        if (!info)
            continue;
        MethodArg converted;
        std::string reason;
        if (!info->ConvertArg(arg, converted, reason)) {
            Log::Error(std::string(c->TypeName()) + " on " + object.Path() + ": " + reason);
            continue;
        }
        info->call(c, converted);
        ++taken;
    }
    return taken;
}

}  // namespace

bool SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg) {
    const std::string path = object.Path();
    if (Deliver(object, method, arg) > 0)
        return true;
    Log::Error("message " + std::string(method) + " to " + path + ": no component there takes it");
    return false;
}

bool TrySendMessage(SceneObject& object, std::string_view method, const MethodArg& arg) {
    return Deliver(object, method, arg) > 0;
}

}  // namespace engine
