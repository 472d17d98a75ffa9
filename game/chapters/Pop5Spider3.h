// Chapter 5's spider close-up number 3; the click and its rules are in Pop5SpiderBase.
#pragma once

#include "game/chapters/Pop5SpiderBase.h"

class Pop5Spider3 : public Pop5SpiderBase {
    KEYHOLE_COMPONENT(Pop5Spider3)

private:
    engine::Sequence BuildPath(engine::SceneObject& spider) override;
};
