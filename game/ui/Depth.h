// Window layers: the UI root's window panel a window is placed in (UIRoot::m_WindowPanels).
// Header only.
#pragma once

enum class Depth : int {
    Down = 0,  // lower window layer
    Mid = 1,   // middle window layer
    Top = 2,   // upper window layer
};

inline constexpr int kDepthCount = 3;
