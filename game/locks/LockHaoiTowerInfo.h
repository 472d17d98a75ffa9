// One column of the tower lock: its container (a vertical layout, first child on top), the solved
// column (piece identities from the bottom up) and the pieces on it now (bottom first). Plain record.
#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/HanoiTowerPart.h"

struct LockHaoiTowerInfo {
    engine::Ref<engine::SceneObject> m_VerticalLayout;
    std::vector<int> m_Key;
    std::vector<engine::Ref<HanoiTowerPart>> m_MyKey;
    engine::Vec2 m_MaxPos;  // the drop area in canvas space, measured at each drop
    engine::Vec2 m_MinPos;
};
