// Digit strips: each trigger slides its strip (m_ContentTrans) one digit on, over 0.1 s, to
// anchored y = m_ItemSpace x value, and from the last digit back to 0. The lock opens when the
// move that made the code right completes, if the code is still right then.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/locks/LockBase.h"

class LockSliderText : public LockBase {
    KEYHOLE_COMPONENT(LockSliderText)

public:
    static constexpr float kMoveSeconds = 0.1f;

    void OpenInit() override;   // each strip at its key digit
    void CloseInit() override;  // every strip at 0
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<int> m_Key;
    std::vector<engine::Ref<engine::SceneObject>> m_ContentTrans;
    int m_MaxKey = 10;
    float m_ItemSpace = 0.f;

private:
    std::vector<int> m_MyKey;
    std::vector<engine::Tween> m_Moves;  // the running move of each strip
};
