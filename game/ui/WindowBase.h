// Base of every window: a template root made by WindowManager on first opening and kept for the
// run. Open shows it in front of its panel's other windows; Close only hides it. Subclasses
// override Init/Open/Close and call the base versions.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/Depth.h"
#include "game/ui/WindowName.h"

class WindowBase : public engine::Component {
    KEYHOLE_COMPONENT(WindowBase)

public:
    // ---- lifecycle, in slot order ----
    virtual void Init(WindowName Name);  // once, before the first Open
    virtual void Open();                 // show (if hidden) and bring to the front of its panel
    virtual void Close();                // hide (if shown)

    // ---- button action ----
    void Btn_CloseWindow();  // "button" sound, then Close()

    Depth m_Depth = Depth::Down;                         // set in the window's template
    WindowName m_WindowName = WindowName::Window_Start;  // set by Init
};
