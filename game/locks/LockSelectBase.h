// A set of tiles to select in any order: a click selects a tile (grey) or deselects it (white).
// Opens when the selection has as many tiles as m_Key and every selected tile is in m_Key.
#pragma once

#include <vector>

#include "game/locks/LockBase.h"

class LockSelectBase : public LockBase {
    KEYHOLE_COMPONENT(LockSelectBase)

public:
    void OpenInit() override;  // every trigger grey
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<int> m_Key;  // the trigger indices to select

private:
    std::vector<int> m_MyKey;
};
