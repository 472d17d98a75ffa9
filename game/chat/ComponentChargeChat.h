// A scene object that starts a chat when clicked; a paragraph saved as seen stays quiet after.
// Needs a raycast graphic on its object (or below it) to receive the click.
#pragma once

#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class ComponentChargeChat : public engine::Component, public engine::PointerClickHandler {
    KEYHOLE_COMPONENT(ComponentChargeChat)

public:
    std::string m_ParagraphId;  // a paragraph of the "Chats" table
    bool m_IsSave = true;       // record it as seen when it ends

    void OnPointerClick(const engine::PointerEventData& eventData) override;
};
