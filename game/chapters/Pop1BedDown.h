// Chapter 1's view under the bed: the knife lies out of reach; the broom pushed in from the bag
// (then dragged, DragBroom) pulls it out where it can be taken ("GetM1Knife", an operation here).
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/mission/PopBase.h"

class Pop1BedDown : public PopBase {
    KEYHOLE_COMPONENT(Pop1BedDown)

public:
    static constexpr float kPushedY = -45.f;
    static constexpr float kPushSeconds = 0.5f;

    void Init(const std::vector<std::string>& paramters) override;
    void Btn_SetBroom();

    // ---- set in the template ----
    engine::Ref<engine::Image> m_Trigger;           // the spot under the bed
    engine::Ref<engine::SceneObject> m_BroomTrans;  // the broom
};
