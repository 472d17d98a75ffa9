// A fixed caption in a window template: fills the Text on the same object with a text ID in
// the language in use each time it is enabled, so templates name texts instead of holding them.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class LanguageLabel : public engine::Component {
    KEYHOLE_COMPONENT(LanguageLabel)

public:
    std::string m_TextId;  // e.g. "3302"

    void Refresh();

protected:
    void OnEnable() override;
};
