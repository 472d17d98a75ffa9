// Shows or hides the scene object of a UI element. Static; main thread only.
#pragma once

namespace engine {
class Graphic;
}

class ExtendClass {
public:
    static void SetActive(engine::Graphic* componet, bool active);  // none: nothing
};
