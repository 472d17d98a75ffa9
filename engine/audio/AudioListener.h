// The ears of the scene: one per game, on the object that owns the sound. Its volume is
// the master volume of the whole mix (a process-wide value, as there is one output).
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    std::string_view TypeName() const override { return "AudioListener"; }

    // ---- whole mix ----
    static float Volume();
    static void SetVolume(float volume);  // 0..1
};

}  // namespace engine
