// A click sequence: each click appends the trigger's index as decimal text; once the entry is as
// long as m_Key it opens on a match, otherwise it starts again and every trigger flashes black
// for 0.4 s, taking no clicks meanwhile.
#pragma once

#include <string>
#include <vector>

#include "game/locks/LockBase.h"

class LockClickBase : public LockBase {
    KEYHOLE_COMPONENT(LockClickBase)

public:
    static constexpr float kFlashStepSeconds = 0.1f;  // four yoyo loops: 0.4 s in all
    static constexpr int kFlashLoops = 4;

    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::string& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::string m_Key;  // trigger indices as decimal digits, e.g. "3102"

private:
    void Flash();

    std::string m_MyKey;
};
