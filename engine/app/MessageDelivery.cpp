// Message delivery by object name; see MessageDelivery.h.
#include "engine/app/MessageDelivery.h"

#include <algorithm>
#include <map>

#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/SendMessage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The reflection layer's by-name call; a miss is reported once, by Send below.
bool SendByName(SceneObject& object, const std::string& method, const std::string& text) {
    return TrySendMessage(object, method, MethodArg(text));
}

// The static is built on the first call, so the slot holds SendByName before anyone has called
// SetSender.
MessageDelivery::Sender& SenderSlot() {
    static MessageDelivery::Sender sender = SendByName;
    return sender;
}

std::map<std::string, std::vector<std::string>>& AllowedSlot() {
    static std::map<std::string, std::vector<std::string>> allowed;
    return allowed;
}

}  // namespace

bool MessageDelivery::IsWellFormed(const std::string& text) {
    // The size is tested first, so an over-long text is never decoded: 8192 bytes may pass, 8193
    // are refused.
    if (text.size() > MessageDelivery::kMaxText || !Utf8::DecodeStrict(text))
        return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed. Without the cast the UTF-8 byte 0xC3 could compare as -61,
        // fall below 0x20 and get every accented text refused; as unsigned it is 195 and passes.
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f;
    });
}

namespace {

// Shared last step of Deliver and CallForTest. It checks neither the allow-list nor the text, so
// whatever comes from the platform has to go through Deliver.
bool Send(const std::string& objectName, const std::string& method, const std::string& text) {
    Scene* scene = Scene::Current();
    SceneObject* target = scene ? MessageDelivery::FindByName(*scene, objectName) : nullptr;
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

}  // namespace

void MessageDelivery::Allow(const std::string& objectName, const std::vector<std::string>& methods) {
    // Indexing creates the list for a new name, and later calls add to it. A name given no methods
    // still allows nothing.
    std::vector<std::string>& list = AllowedSlot()[objectName];
    for (const std::string& method : methods) {
        if (std::find(list.begin(), list.end(), method) == list.end())
            list.push_back(method);
    }
}

bool MessageDelivery::IsAllowed(const std::string& objectName, const std::string& method) {
    // Looks up with find, since indexing would add an empty entry for each unknown name asked
    // about.
    const auto found = AllowedSlot().find(objectName);
    return found != AllowedSlot().end() &&
           std::find(found->second.begin(), found->second.end(), method) != found->second.end();
}

void MessageDelivery::ClearAllowed() {
    AllowedSlot().clear();
}

void MessageDelivery::SetSender(Sender sender) {
    // An empty std::function would throw when Send calls it, so none is replaced by the default
    // here.
    SenderSlot() = sender ? std::move(sender) : Sender(SendByName);
}

SceneObject* MessageDelivery::FindByName(Scene& scene, const std::string& name) {
    // Roots get a pass of their own, so a root called "A" wins over a child "A" of an earlier
    // root.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        // A root being destroyed is passed over, so another root of the same name can take the
        // message.
        if (root->Name() == name && !root->IsDestroying())
            return root;
    }
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (SceneObject* found = scene.Root(i)->FindDescendant(name))
            return found;
    }
    return nullptr;
}

bool MessageDelivery::Deliver(const std::string& objectName, const std::string& method,
                              const std::string& text) {
    if (!IsAllowed(objectName, method)) {
        Log::Warning("message " + method + " to " + objectName + " refused: not a platform receiver method");
        return false;
    }
    if (!IsWellFormed(text)) {
        Log::Warning("message " + method + " to " + objectName +
                     " refused: its text is not a short UTF-8 line");
        return false;
    }
    return Send(objectName, method, text);
}

bool MessageDelivery::CallForTest(const std::string& objectName, const std::string& method,
                                  const std::string& text) {
    // Goes round both the allow-list and the text check.
    return Send(objectName, method, text);
}

}  // namespace engine
