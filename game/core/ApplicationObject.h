// The application object's scene object: where GameManager stands and where the process-wide
// managers (bundles, routines, windows, chapters, sound) attach themselves on first use.
// GameManager names it when it is created; before that, the first request makes a root object
// "GameManager" in the current scene (tests, tools). Main thread only.
#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

class ApplicationObject {
public:
    static constexpr std::string_view kName = "GameManager";

    static engine::SceneObject* Get();  // none (logged) when there is no scene
    static void Set(engine::SceneObject* object);
    static engine::SceneObject* Existing();  // none until set or made
};
