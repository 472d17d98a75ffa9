// Chapter 1's turnip (an item popup): cut with the knife it gives the turnip slice, and the
// turnip item and its popup go. The knife serves twice (bait and turnip); the second cut uses it up.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/BagPopBase.h"

class M1Turnip : public BagPopBase {
    KEYHOLE_COMPONENT(M1Turnip)

public:
    void Btn_TurnipClick();

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_TurnipTrans;  // where the slice flies from
};
