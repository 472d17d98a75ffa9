// See Window_Permission.h.
#include "game/ui/Window_Permission.h"

#include "game/ui/WindowManager.h"

// Registers the permission notice and opens it through the manager; it adds no behaviour to
// WindowBase.
KEYHOLE_REGISTER(Window_Permission) {
    type.Base<WindowBase>();
}

Window_Permission* Window_Permission::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_Permission>(WindowName::Window_Permission) : nullptr;
}
