// Element objects on and off; see ExtendClass.h.
#include "game/ui/ExtendClass.h"

#include "engine/ui/Graphic.h"

void ExtendClass::SetActive(engine::Graphic* componet, bool active) {
    if (componet)
        componet->Owner().SetActive(active);
}
