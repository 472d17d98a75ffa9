// Delivers a text message from outside (the Android side, the channel SDK) to a scene object
// found by name among the roots and their descendants, calling the named method on its
// components. Unknown objects or methods are logged and dropped. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Scene;
class SceneObject;

class MessageDelivery {
public:
    // True when the object was found and some component took the method.
    static bool Deliver(const std::string& objectName, const std::string& method, const std::string& text);
    static SceneObject* FindByName(Scene& scene, const std::string& name);  // roots first, then depth-first

    // How the method is called on the object: the reflection layer's SendMessage by default;
    // none puts the default back (tests install a recorder).
    using Sender = std::function<bool(SceneObject&, const std::string& method, const std::string& text)>;
    static void SetSender(Sender sender);
};

}  // namespace engine
