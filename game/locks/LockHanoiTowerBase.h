// The tower: the top piece of a column is dragged onto another column; it lands on the column
// whose drop area (as wide as the column, one and a half times as tall) holds the drop point, or
// goes back. Opens when every column holds its m_Key from the bottom up. Keeps no progress. Drop
// areas are measured at each drop, so a popup that moved or is still scaling in is hit right.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/locks/LockBase.h"
#include "game/locks/LockHaoiTowerInfo.h"
#include "game/mission/HanoiTowerLockLink.h"
#include "game/mission/HanoiTowerPart.h"

class LockHanoiTowerBase : public LockBase, public HanoiTowerLockLink {
    KEYHOLE_COMPONENT(LockHanoiTowerBase)

public:
    void OpenInit() override;   // pieces off and stacked as m_Key (top piece first child); the base
    void CloseInit() override;  // drop areas measured, the pieces initialised; the base
    void LockOpen() override;   // every piece off, then the base
    void Btn_TriggerClick(int) override {}
    void ChargeMove(HanoiTowerPart& Item) override;  // a drag of Item ended
    void ChargeCorrect();
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    void MeasureDropAreas();
    std::string Columns() const;  // "0 1|2|": piece keys per column, bottom first

    // ---- set in the template ----
    std::vector<LockHaoiTowerInfo> m_Infos;
    std::vector<engine::Ref<HanoiTowerPart>> m_Parts;

private:
    static void SetClickable(HanoiTowerPart* part, bool value);
};
