// Layout element registration; see LayoutElement.h.
#include "engine/ui/LayoutElement.h"

namespace engine {

KEYHOLE_REGISTER(LayoutElement) {
    type.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout);
    type.Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth);
    type.Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight);
}

}  // namespace engine
