// Vertical layout group registration; see VerticalLayoutGroup.h.
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

KEYHOLE_REGISTER(VerticalLayoutGroup) {
    type.Base<LinearLayoutGroup>();
}

}  // namespace engine
