// How values are written out: references relative to a template root ("@Panel/Button")
// when one is given, else as full scene paths ("Canvas/Panel/Button").
#pragma once

namespace engine {

class SceneObject;

struct WriteContext {
    const SceneObject* root = nullptr;
};

}  // namespace engine
