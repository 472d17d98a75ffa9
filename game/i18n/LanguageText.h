// A static label that shows the text of m_LanguageKey in the player's language, refreshed each
// time it is enabled and on the "RefreshLanguage" notification. Needs a Text on the same object.
#pragma once

#include <any>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class LanguageText : public engine::Component {
    KEYHOLE_COMPONENT(LanguageText)

public:
    void Refresh(const std::any& args = {});  // text = LanguageManager.GetText(m_LanguageKey)
    void RefreshNow() { Refresh(); }          // the same, callable by name

    std::string m_LanguageKey;         // text ID, set in the template
    engine::Ref<engine::Text> m_Text;  // the label on the same object, taken at start

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool m_Subscribed = false;
};
