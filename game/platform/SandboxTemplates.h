// Makes a desktop stand-in's panel from its template in the prefabs bundle, as the last child
// of the UI root so it draws over everything and takes clicks first.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

class SandboxTemplates {
public:
    static engine::SceneObject* InstantiateOverUi(const std::string& templateName);  // none (logged)
};
