// An area that explains itself when tapped: a click shows its text in the top message strip.
// Depends on the UI root; main thread only.
#pragma once

#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class ComponentFloatingText : public engine::Component, public engine::PointerClickHandler {
    KEYHOLE_COMPONENT(ComponentFloatingText)

public:
    std::string m_TextId;  // a text ID of the language table

    void OnPointerClick(const engine::PointerEventData& eventData) override;
};
