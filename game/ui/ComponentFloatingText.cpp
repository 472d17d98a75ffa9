// The explaining area; see ComponentFloatingText.h.
#include "game/ui/ComponentFloatingText.h"

#include "engine/platform/Log.h"
#include "game/ui/UIRoot.h"

// Passes a click on to the UI root, which looks the text ID up and shows it; without a root the
// click only logs a warning.
KEYHOLE_REGISTER(ComponentFloatingText) {
    type.Field("m_TextId", &ComponentFloatingText::m_TextId).TextId();
}

void ComponentFloatingText::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!UIRoot::Instance) {
        engine::Log::Warning("ComponentFloatingText: no UI root to show text " + m_TextId);
        return;
    }
    UIRoot::Instance->ShowTop(m_TextId);
}
