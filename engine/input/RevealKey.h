// The desktop key that reveals what can be pressed while it is held (H). The app runner feeds
// it from the event pump, or the automation `key-down reveal` / `key-up reveal`; a phone has no
// such key and leaves it up. Header only.
#pragma once

namespace engine {

class RevealKey {
public:
    static bool IsDown() { return s_Down; }
    static void Set(bool down) { s_Down = down; }
    static void Reset() { s_Down = false; }

private:
    static inline bool s_Down = false;
};

}  // namespace engine
