// The chapter-animation window: shows an animation template from the prefabs bundle by name
// ("Anim1" to "Anim5" come with their chapters), hiding the HUD while it plays; the animation's
// own events continue the story. Closing destroys the animations and brings the HUD back.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/WindowBase.h"

class Window_Anim : public WindowBase {
    KEYHOLE_COMPONENT(Window_Anim)

public:
    static Window_Anim* OpenWindow();  // opens (making it on first use); none without a template

    void OpenAnim(const std::string& AnimName);  // a missing template is logged and nothing shows
    void Close() override;

    std::size_t AnimCount() const;  // animations still held

private:
    std::vector<engine::Ref<engine::SceneObject>> m_Anims;
};
