// One piece of a MoveItem: which rectangle slides, where to, when and how long. Plain record.
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

struct MoveInfo {
    engine::Ref<engine::SceneObject> m_Trans;  // the piece
    engine::Vec2 m_TargetPos;                  // anchored position to reach
    float m_Delay = 0.f;                       // start offset within the movement, seconds
    float m_Time = 1.f;                        // duration, seconds
};
