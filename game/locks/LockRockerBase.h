// A joystick: the knob (RockerPart) is dragged from cell to cell; each cell entered adds its
// number to the path. A path as long as m_Key opens the lock when equal; otherwise the knob goes
// back to its start once it arrives and the next attempt begins empty. The path lives in memory.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/locks/LockBase.h"
#include "game/mission/RockerLockLink.h"
#include "game/mission/RockerPart.h"

class LockRockerBase : public LockBase, public RockerLockLink {
    KEYHOLE_COMPONENT(LockRockerBase)

public:
    static constexpr int kLargestCell = 9;  // the path is written one digit per cell

    void OpenInit() override;   // the base, then the knob initialised and off
    void CloseInit() override;  // the base, then the knob initialised
    void LockOpen() override;   // the knob takes no drags; the base
    void Btn_TriggerClick(int) override {}
    void AddMyKey(int Key, engine::Tween& tweener) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::string& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    engine::Ref<RockerPart> m_Rocker;
    std::string m_Key;

private:
    void KnobOff();

    std::string m_MyKey;
};
