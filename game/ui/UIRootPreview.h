// Developer aid: when started, shows the UI root's floating message and top strip with the
// given text IDs, in the current language. Its template "UIRootPreview" is shown by the
// automation command `template UIRootPreview` after start-up; nothing in play uses it.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class UIRootPreview : public engine::Component {
    KEYHOLE_COMPONENT(UIRootPreview)

public:
    std::string m_FloatingTextID = "128";  // shown rising, restarted
    std::string m_TopTextID;               // shown in the top strip; empty: none

protected:
    void OnStart() override;
};
