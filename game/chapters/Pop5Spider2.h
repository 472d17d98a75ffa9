// Chapter 5's spider close-up number 2; the click and its rules are in Pop5SpiderBase.
#pragma once

#include "game/chapters/Pop5SpiderBase.h"

class Pop5Spider2 : public Pop5SpiderBase {
    KEYHOLE_COMPONENT(Pop5Spider2)

public:
    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_RotateTrans;  // the object that spins

private:
    engine::Sequence BuildPath(engine::SceneObject& spider) override;
};
