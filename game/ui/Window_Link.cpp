// See Window_Link.h.
#include "game/ui/Window_Link.h"

#include "game/core/AppConst.h"
#include "game/ui/WindowManager.h"

// Registers three button handlers by name; each hands straight over to one AppConst call, and the
// window keeps no state of its own.
KEYHOLE_REGISTER(Window_Link) {
    type.Base<WindowBase>();
    type.Method("Btn_Link", &Window_Link::Btn_Link);
    type.Method("Btn_TapTap", &Window_Link::Btn_TapTap);
    type.Method("Btn_Weibo", &Window_Link::Btn_Weibo);
}

Window_Link* Window_Link::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    // Null when there is no WindowManager, so a caller must test the result.
    return windows ? windows->OpenWindow<Window_Link>(WindowName::Window_Link) : nullptr;
}

void Window_Link::Btn_Link() {
    AppConst::OpenLike();
}

void Window_Link::Btn_TapTap() {
    AppConst::OpenMoreGame();
}

void Window_Link::Btn_Weibo() {
    AppConst::Open(AppConst::SocialUrl);
}
