// See LanguageLabel.h.
#include "game/ui/LanguageLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/Extension.h"

// Looks the caption up again on each enable, so an open label needs a Refresh call to follow a
// language change.
KEYHOLE_REGISTER(LanguageLabel) {
    type.Field("m_TextId", &LanguageLabel::m_TextId);
}

void LanguageLabel::OnEnable() {
    Refresh();
}

void LanguageLabel::Refresh() {
    if (engine::Text* text = Owner().GetComponent<engine::Text>())
        Extension::SetText(*text, m_TextId);
}
