// The back key (Escape on desktop, the system back button on Android) with per-frame edges.
// The app runner feeds it from the event pump (or the automation `key back`) and ends each
// frame with EndFrame, so "pressed"/"released" are true during exactly one frame.
#pragma once

namespace engine {

class BackKey {
public:
    // ---- read by game code ----
    static bool IsDown() { return s_Down; }
    static bool WasPressed() { return s_Down && !s_WasDown; }   // went down this frame
    static bool WasReleased() { return !s_Down && s_WasDown; }  // went up this frame

    // ---- fed by the platform ----
    static void Set(bool down) { s_Down = down; }
    static void EndFrame() { s_WasDown = s_Down; }
    static void Reset() { s_Down = s_WasDown = false; }

private:
    static inline bool s_Down = false;
    static inline bool s_WasDown = false;
};

}  // namespace engine
