// The application object's task host; see CoroutineManager.h.
#include "game/core/CoroutineManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationObject.h"

// Finds or adds the task host on the application object: Instance may create both the object and
// the component, while Existing only looks, for callers that must not create either.
CoroutineManager* CoroutineManager::Instance() {
    engine::SceneObject* host = ApplicationObject::Get();
    if (!host)
        return nullptr;
    if (auto* found = host->GetComponent<CoroutineManager>())
        return found;
    return host->AddComponent<CoroutineManager>();
}

CoroutineManager* CoroutineManager::Existing() {
    engine::SceneObject* host = ApplicationObject::Existing();
    return host ? host->GetComponent<CoroutineManager>() : nullptr;
}
