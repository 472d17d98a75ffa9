// Message delivery by object name; see MessageDelivery.h.
#include "engine/app/MessageDelivery.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The reflection layer's by-name call. Checked first so that an object without the method
// is reported once, by Deliver, not also by SendMessage.
bool SendByName(SceneObject& object, const std::string& method, const std::string& text) {
    bool any = false;
    // Components being destroyed do not count, and the search ends at the first one that has the
    // method.
    for (std::size_t i = 0; i < object.ComponentCount() && !any; ++i) {
        const Component* c = object.ComponentAt(i);
        any = !c->IsDestroying() && reflect::HasMethod(*c, method);
    }
    return any && SendMessage(object, method, MethodArg(text));
}

// A function-local static is built on first use, so the default sender is in place even if
// SetSender was never called.
MessageDelivery::Sender& SenderSlot() {
    static MessageDelivery::Sender sender = SendByName;
    return sender;
}

}  // namespace

// An empty function is swapped for the default because calling an empty std::function throws.
void MessageDelivery::SetSender(Sender sender) {
    SenderSlot() = sender ? std::move(sender) : Sender(SendByName);
}

// Two passes make a root win over a nested object. With roots A (child B) and B, the name "B"
// gives the root, although A's child comes earlier in the tree.
SceneObject* MessageDelivery::FindByName(Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        if (root->Name() == name && !root->IsDestroying())
            return root;
    }
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (SceneObject* found = scene.Root(i)->FindDescendant(name))
            return found;
    }
    return nullptr;
}

// Returns false for no current scene, no such object or a refusing sender; the first two share one
// warning.
bool MessageDelivery::Deliver(const std::string& objectName, const std::string& method,
                              const std::string& text) {
    Scene* scene = Scene::Current();
    SceneObject* target = scene ? FindByName(*scene, objectName) : nullptr;
    if (!target) {
        Log::Warning("message " + method + " dropped: no object named " + objectName);
        return false;
    }
    if (!SenderSlot()(*target, method, text)) {
        Log::Warning("message " + method + " to " + objectName + " dropped: no component has that method");
        return false;
    }
    return true;
}

}  // namespace engine
