// Message delivery by object name; see MessageDelivery.h.
#include "engine/platform/MessageDelivery.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Hands a text message to a scene object found by name, through a sender set up beforehand.
// Deliver checks the target, then the sender, then the sender's own result; the first failure logs
// a warning and returns false, so a missing sender is reported only once the object is found.
MessageDelivery::Sender& SenderSlot() {
    static MessageDelivery::Sender sender;
    return sender;
}
}  // namespace

void MessageDelivery::SetSender(Sender sender) { SenderSlot() = std::move(sender); }

SceneObject* MessageDelivery::FindByName(Scene& scene, const std::string& name) {
    // Roots go first, so a root wins over a descendant of the same name under an earlier root.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        // A root being destroyed is passed over, so a later one with its name can match.
        if (root->Name() == name && !root->IsDestroying()) return root;
    }
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (SceneObject* found = scene.Root(i)->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool MessageDelivery::Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    Scene* scene = Scene::Current();
    SceneObject* target = scene ? FindByName(*scene, objectName) : nullptr;
    if (!target) {
        Log::Warning("message " + method + " dropped: no object named " + objectName);
        return false;
    }
    if (!SenderSlot()) {
        Log::Warning("message " + method + " to " + objectName + " dropped: no message sender is set up");
        return false;
    }
    if (!SenderSlot()(*target, method, text)) {
        Log::Warning("message " + method + " to " + objectName + " dropped: no component has that method");
        return false;
    }
    return true;
}

}  // namespace engine
