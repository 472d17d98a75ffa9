// Outline registration; see Outline.h.
#include "engine/ui/Outline.h"

namespace engine {

KEYHOLE_REGISTER(Outline) {
    type.Field("m_EffectColor", &Outline::m_EffectColor);
    type.Field("m_EffectDistance", &Outline::m_EffectDistance);
}

}  // namespace engine
