// Stepping pieces: each trigger moves its piece (m_MoveTrans) one step along its track over 0.1 s,
// to its editor position + m_Distance x value, and from the last position back to the start.
// Opens at once when every piece's position matches m_Key.
#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/locks/LockBase.h"

class LockMoveBase : public LockBase {
    KEYHOLE_COMPONENT(LockMoveBase)

public:
    static constexpr float kMoveSeconds = 0.1f;

    void OpenInit() override;   // triggers off, each piece moved at once by m_Distance x m_Key[i]
    void CloseInit() override;  // every piece at 0; its editor position is remembered
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<int> m_Key;
    std::vector<engine::Ref<engine::SceneObject>> m_MoveTrans;
    int m_MaxKey = 0;  // no default: every such lock sets it
    engine::Vec2 m_Distance;

private:
    std::vector<int> m_MyKey;
    std::vector<engine::Vec2> m_RegionPos;
    std::vector<engine::Tween> m_Moves;
};
