// The chat on click; see ComponentChargeChat.h.
#include "game/chat/ComponentChargeChat.h"

#include "game/chat/Window_Chat.h"

// Passes a click on its object to Window_Chat with the paragraph and save flag set in the
// template; Window_Chat decides whether anything opens.
KEYHOLE_REGISTER(ComponentChargeChat) {
    type.Field("m_ParagraphId", &ComponentChargeChat::m_ParagraphId);
    type.Field("m_IsSave", &ComponentChargeChat::m_IsSave);
}

void ComponentChargeChat::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    Window_Chat::ChargeStartChat(m_ParagraphId, m_IsSave);
}
