// Reorder digits by swapping: the first click selects a position (grey), the second swaps the two
// values and clears the selection. Opens when the digits, read in position order, equal any of
// m_Keys. m_MyKey and the texts both start as set in the template and must agree.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/locks/LockBase.h"

class LockSwapBase : public LockBase {
    KEYHOLE_COMPONENT(LockSwapBase)

public:
    void OpenInit() override;  // the base, then every text invisible at once
    void LockOpen() override;  // the base, then every text fades out
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    // ---- set in the template ----
    std::vector<std::string> m_Keys;  // every accepted arrangement, e.g. "1234"
    std::vector<int> m_MyKey;         // the starting arrangement, one digit per position
    std::vector<engine::Ref<engine::Text>> m_Texts;
    int m_NowSelect = -1;  // the selected position; -1 when none

private:
    std::string Arrangement() const;
};
