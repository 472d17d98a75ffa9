// The publisher SDK object's task host; see DelayCallAction.h.
#include "game/core/DelayCallAction.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

// Looks the host object up by name in the current scene on each call and keeps no pointer, so a
// scene change needs no reset. Instance makes whatever is lacking; Existing makes nothing and
// gives null if the scene, object or component is absent.
DelayCallAction* DelayCallAction::Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("DelayCallAction: no scene to hold " + std::string(kHostName));
        return nullptr;
    }
    engine::SceneObject* host = scene->Find(kHostName);
    if (!host)
        host = scene->CreateRoot(std::string(kHostName));
    if (auto* found = host->GetComponent<DelayCallAction>())
        return found;
    return host->AddComponent<DelayCallAction>();
}

DelayCallAction* DelayCallAction::Existing() {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* host = scene ? scene->Find(kHostName) : nullptr;
    return host ? host->GetComponent<DelayCallAction>() : nullptr;
}
