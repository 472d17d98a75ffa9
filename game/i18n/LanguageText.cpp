// A localized static label; see LanguageText.h.
#include "game/i18n/LanguageText.h"

#include "game/core/NotificationCenter.h"
#include "game/i18n/LanguageManager.h"

// Fills a Text with the localized string of its key, at start, on every enable and whenever the
// language notification arrives; Refresh does the work on each of these paths.
KEYHOLE_REGISTER(LanguageText) {
    type.Field("m_LanguageKey", &LanguageText::m_LanguageKey).TextId();
    type.Field("m_Text", &LanguageText::m_Text);
    type.Method("Refresh", &LanguageText::RefreshNow);
}

void LanguageText::OnStart() {
    NotificationCenter::Instance().addObserver([this](const std::any& args) { Refresh(args); }, this,
                                               NotificationName::RefreshLanguage);
    m_Subscribed = true;
    m_Text = GetComponent<engine::Text>();
    Refresh();
}

void LanguageText::OnEnable() {
    Refresh();
}

void LanguageText::OnDestroy() {
    // The observer's lambda holds a bare this, so it must be removed before the object goes; the
    // flag skips removal when OnStart never ran.
    if (m_Subscribed)
        NotificationCenter::Instance().RemoveObserver(this);
    m_Subscribed = false;
}

void LanguageText::Refresh(const std::any&) {
    if (m_Text)
        m_Text->SetText(LanguageManager::Instance().GetText(m_LanguageKey));
}
