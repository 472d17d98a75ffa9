// The links window: rate the game in its store, the developer's other games, the social page.
// Opened from the title and settings windows; its close button is Btn_CloseWindow.
#pragma once

#include "game/ui/WindowBase.h"

class Window_Link : public WindowBase {
    KEYHOLE_COMPONENT(Window_Link)

public:
    static Window_Link* OpenWindow();

    void Btn_Link();    // the store page
    void Btn_TapTap();  // the developer page
    void Btn_Weibo();   // the social page
};
