// Rect mask registration; see RectMask.h. The clipping itself is done by Renderer and RaycastAll.
#include "engine/ui/RectMask.h"

namespace engine {

KEYHOLE_REGISTER(RectMask) {}

}  // namespace engine
