// The overlay preview; see UIRootPreview.h.
#include "game/ui/UIRootPreview.h"

#include "engine/platform/Log.h"
#include "game/i18n/LanguageManager.h"
#include "game/ui/UIRoot.h"

// Sends one message to each overlay when the component starts. The floating ID is turned into text
// of the current language here, while the strip gets its ID unchanged, since ShowTop takes a text
// ID.
KEYHOLE_REGISTER(UIRootPreview) {
    type.Field("m_FloatingTextID", &UIRootPreview::m_FloatingTextID);
    type.Field("m_TopTextID", &UIRootPreview::m_TopTextID);
}

void UIRootPreview::OnStart() {
    if (!UIRoot::Instance) {
        engine::Log::Warning("UIRootPreview: there is no UI root to show messages on");
        return;
    }
    if (!m_FloatingTextID.empty())
        UIRoot::Instance->ShowFloatingText(LanguageManager::Instance().GetText(m_FloatingTextID), true);
    if (!m_TopTextID.empty())
        UIRoot::Instance->ShowTop(m_TopTextID);
}
