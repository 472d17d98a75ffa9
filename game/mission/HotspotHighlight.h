// The hotspot highlight: with the option on (settings, off by default) a press on the HUD's
// reveal button, or the H key held on desktop, rings every object of the room or close-up on
// screen that still takes a press, for two seconds (or while the key is held). It shows where,
// never what to do, and costs nothing. An object takes a press when it handles a click, a press
// or a drag and the raycast at its centre reaches it: steps that are done turn their targets off,
// so they show no ring. Lives on a layer of its own between the close-ups and the windows.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class HotspotHighlight : public engine::Component {
    KEYHOLE_COMPONENT(HotspotHighlight)

public:
    static constexpr float kRevealSeconds = 2.f;

    // The layer under the UI root, made on first use; none before the UI root.
    static HotspotHighlight* Instance();

    void Reveal();  // for kRevealSeconds from now; nothing while the option is off
    bool IsShowing() const { return m_Showing; }
    std::string Shown() const { return m_Shown; }  // the ringed objects' names, space-separated
    // What a reveal rings now: the pressable objects of the room and the open close-up.
    static std::vector<engine::SceneObject*> Pressable();

    HotspotHighlight();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();

    float m_Left = 0.f;  // seconds of the button's reveal still to run
    bool m_Showing = false;
    std::string m_Shown;
    std::vector<engine::Ref<engine::SceneObject>> m_Rings;
};
