// The permission notice: what the game stores and why; its text is in its template. No screen
// opens it today.
#pragma once

#include "game/ui/WindowBase.h"

class Window_Permission : public WindowBase {
    KEYHOLE_COMPONENT(Window_Permission)

public:
    static Window_Permission* OpenWindow();
};
