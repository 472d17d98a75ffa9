// Delivers a text message from outside (the Android side, the channel SDK) to a scene object
// found by name among the roots and their descendants, calling the named method on its
// components. Only receivers and methods put on the allow-list are reachable, and only with a
// short UTF-8 text; everything else is refused and logged. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

class MessageDelivery {
public:
    static constexpr std::size_t kMaxText = 8192;  // bytes; a platform answer is a line of JSON

    // ---- what the platform may reach ----
    // Adds the methods of the receiver object `objectName`; the list starts empty.
    static void Allow(const std::string& objectName, const std::vector<std::string>& methods);
    static bool IsAllowed(const std::string& objectName, const std::string& method);
    static void ClearAllowed();  // tests
    // A text the platform may send: at most kMaxText bytes of UTF-8, no control characters but
    // tab and line breaks.
    static bool IsWellFormed(const std::string& text);

    // ---- delivery ----
    // A platform message: true when it is allowed, well formed and some component took it.
    static bool Deliver(const std::string& objectName, const std::string& method, const std::string& text);
    // A test tool's direct call of any reflected method; never reached from the platform side.
    static bool CallForTest(const std::string& objectName, const std::string& method,
                            const std::string& text);
    static SceneObject* FindByName(Scene& scene, const std::string& name);  // roots first, then depth-first

    // How the method is called on the object: the reflection layer's SendMessage by default;
    // none puts the default back (tests install a recorder).
    using Sender = std::function<bool(SceneObject&, const std::string& method, const std::string& text)>;
    static void SetSender(Sender sender);
};

}  // namespace engine
