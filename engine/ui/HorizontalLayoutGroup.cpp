// Horizontal layout group registration; see HorizontalLayoutGroup.h.
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

KEYHOLE_REGISTER(HorizontalLayoutGroup) {
    type.Base<LinearLayoutGroup>();
}

}  // namespace engine
