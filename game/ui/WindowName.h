// Window identifiers; a value's name is also its template's name in the "prefabs" bundle and
// the name of its window class. The numbers are fixed (14 is unused). Header only.
#pragma once

#include <array>
#include <string>

enum class WindowName : int {
    Window_Start = 0,           // title
    Window_Bag = 1,             // bag
    Window_Tips = 2,            // hint list
    Window_Chat = 3,            // dialogue
    Window_CW = 4,              // common dialogs
    Window_Common = 5,          // in-chapter HUD
    Window_Setting = 6,         // settings
    Window_Store = 7,           // gold store
    Window_Pause = 8,           // pause
    Window_Aprise = 9,          // rating request
    Window_Anim = 10,           // chapter animation
    Window_AlreadyBuyTip = 11,  // hint viewer
    Window_Link = 12,           // links
    Window_FirstBuy = 13,       // first-purchase offer
    Window_Permission = 15,     // permission notice
};

// Declaration order, which the preload follows.
inline constexpr std::array<WindowName, 15> kAllWindowNames = {
    WindowName::Window_Start,   WindowName::Window_Bag,      WindowName::Window_Tips,
    WindowName::Window_Chat,    WindowName::Window_CW,       WindowName::Window_Common,
    WindowName::Window_Setting, WindowName::Window_Store,    WindowName::Window_Pause,
    WindowName::Window_Aprise,  WindowName::Window_Anim,     WindowName::Window_AlreadyBuyTip,
    WindowName::Window_Link,    WindowName::Window_FirstBuy, WindowName::Window_Permission,
};

// The template name ("Window_Bag"); "WindowName(14)" for a number outside the enumeration.
inline std::string WindowNameText(WindowName name) {
    switch (name) {
        case WindowName::Window_Start:
            return "Window_Start";
        case WindowName::Window_Bag:
            return "Window_Bag";
        case WindowName::Window_Tips:
            return "Window_Tips";
        case WindowName::Window_Chat:
            return "Window_Chat";
        case WindowName::Window_CW:
            return "Window_CW";
        case WindowName::Window_Common:
            return "Window_Common";
        case WindowName::Window_Setting:
            return "Window_Setting";
        case WindowName::Window_Store:
            return "Window_Store";
        case WindowName::Window_Pause:
            return "Window_Pause";
        case WindowName::Window_Aprise:
            return "Window_Aprise";
        case WindowName::Window_Anim:
            return "Window_Anim";
        case WindowName::Window_AlreadyBuyTip:
            return "Window_AlreadyBuyTip";
        case WindowName::Window_Link:
            return "Window_Link";
        case WindowName::Window_FirstBuy:
            return "Window_FirstBuy";
        case WindowName::Window_Permission:
            return "Window_Permission";
    }
    return "WindowName(" + std::to_string(static_cast<int>(name)) + ")";
}
