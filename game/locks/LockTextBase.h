// Digit wheels: each trigger counts its wheel up by one, 0 to m_MaxKey - 1 and round again, and
// shows the digit in its text. Opens at once on the click that makes every wheel match m_Key.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/locks/LockBase.h"

class LockTextBase : public LockBase {
    KEYHOLE_COMPONENT(LockTextBase)

public:
    void OpenInit() override;   // the texts show m_Key
    void CloseInit() override;  // every wheel at 0
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<int> m_Key;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    int m_MaxKey = 10;

private:
    std::vector<int> m_MyKey;
};
