// The application object's scene object; see ApplicationObject.h.
#include "game/core/ApplicationObject.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {
engine::Ref<engine::SceneObject> s_Object;
}

engine::SceneObject* ApplicationObject::Existing() {
    engine::SceneObject* object = s_Object.Get();
    // An object of a scene that is no longer current (tests make many) does not count.
    if (object && object->GetScene() != engine::Scene::Current())
        return nullptr;
    return object;
}

engine::SceneObject* ApplicationObject::Get() {
    if (engine::SceneObject* object = Existing())
        return object;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("no scene to hold the application object");
        return nullptr;
    }
    engine::SceneObject* object = scene->Find(kName);
    if (!object)
        object = scene->CreateRoot(std::string(kName));
    s_Object = object;
    return object;
}

void ApplicationObject::Set(engine::SceneObject* object) {
    s_Object = object;
}
