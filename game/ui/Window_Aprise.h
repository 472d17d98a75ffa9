// The rating request: asks the player to rate the game; either answer returns to the title.
// No screen opens it today.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

class Window_Aprise : public WindowBase {
    KEYHOLE_COMPONENT(Window_Aprise)

public:
    void Init(WindowName Name) override;
    void Close() override;  // hide, close the chat, back to the title
    void Btn_Aprise();      // the store page, then Close

    engine::Ref<engine::Text> m_ContentText;
    engine::Ref<engine::Text> m_ApriseText;
    engine::Ref<engine::Text> m_CancelText;
    engine::Ref<engine::SceneObject> m_MaskTrans;
};
