// The pause window: stops game time and the music while it is open and shows the pause
// advertisement. No screen opens it today; kept for a pause button.
#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/WindowBase.h"

class Window_Pause : public WindowBase {
    KEYHOLE_COMPONENT(Window_Pause)

public:
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    bool IsOpen = false;
    engine::Ref<engine::SceneObject> m_BgTrans;
};
