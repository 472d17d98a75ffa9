// Base window behaviour; see WindowBase.h.
#include "game/ui/WindowBase.h"

#include "game/audio/SoundManager.h"

// Names the enum values and the window's fields and button action for reflection, and gives
// windows their basic show and hide. Hiding only switches the object off, so the same instance can
// be opened again.
KEYHOLE_ENUM(Depth, "Down", "Mid", "Top");
// Number 14 has no entry, so place in the list is not the value: Window_Permission follows 13 but
// is 15.
KEYHOLE_ENUM_VALUES(WindowName, {"Window_Start", 0}, {"Window_Bag", 1}, {"Window_Tips", 2},
                    {"Window_Chat", 3}, {"Window_CW", 4}, {"Window_Common", 5}, {"Window_Setting", 6},
                    {"Window_Store", 7}, {"Window_Pause", 8}, {"Window_Aprise", 9}, {"Window_Anim", 10},
                    {"Window_AlreadyBuyTip", 11}, {"Window_Link", 12}, {"Window_FirstBuy", 13},
                    {"Window_Permission", 15});

KEYHOLE_REGISTER(WindowBase) {
    type.Field("m_Depth", &WindowBase::m_Depth);
    type.Field("m_WindowName", &WindowBase::m_WindowName);
    type.Method("Btn_CloseWindow", &WindowBase::Btn_CloseWindow);
}

void WindowBase::Init(WindowName Name) {
    m_WindowName = Name;
}

void WindowBase::Open() {
    if (!Owner().ActiveInHierarchy())
        Owner().SetActive(true);
    // Done for a window already showing too, so opening it again brings it forward.
    Owner().SetAsLastSibling();
}

void WindowBase::Close() {
    if (Owner().ActiveSelf())
        Owner().SetActive(false);
}

void WindowBase::Btn_CloseWindow() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundName::button);
    // Virtual, so a subclass's own Close runs here.
    Close();
}
