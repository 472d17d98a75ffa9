// Rotating rings: each trigger turns itself a further m_Power degrees about z over 0.1 s, where
// m_Power = -360 / m_MaxKey truncated (7 steps give -51, so seven steps turn -357 degrees).
// Opens at once when every ring's count matches m_Key.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/locks/LockBase.h"

class LockRotateBase : public LockBase {
    KEYHOLE_COMPONENT(LockRotateBase)

public:
    static constexpr float kTurnSeconds = 0.1f;

    void OpenInit() override;   // each ring turned at once by m_Power x m_Key[i]
    void CloseInit() override;  // every ring at 0
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }
    int Power() const { return m_Power; }

    // ---- set in the template ----
    std::vector<int> m_Key;
    int m_MaxKey = 0;  // no default: every ring lock sets it

private:
    void SetUp();  // m_Trans from the triggers and m_Power from m_MaxKey

    std::vector<int> m_MyKey;
    std::vector<engine::Ref<engine::SceneObject>> m_Trans;
    std::vector<engine::Tween> m_Turns;  // the running step of each ring
    int m_Power = 0;
};
