// See LockSelectBase.h.
#include "game/locks/LockSelectBase.h"

#include <algorithm>

#include "game/locks/LockColors.h"

// Keeps the selected trigger indices in m_MyKey, in click order, and compares them with m_Key as a
// set. Each accepted click toggles one index and recolours its tile, then looks for a solution
// only when both lists are equally long. OpenInit paints the solved look without touching m_MyKey.
KEYHOLE_REGISTER(LockSelectBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockSelectBase::m_Key);
    type.ReadOnly("m_MyKey", &LockSelectBase::MyKey);
}

void LockSelectBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    engine::Image* trigger = Trigger(static_cast<std::size_t>(index));
    auto found = std::find(m_MyKey.begin(), m_MyKey.end(), index);
    if (found != m_MyKey.end()) {
        m_MyKey.erase(found);
        if (trigger)
            trigger->SetColor(LockColors::kWhite);
    } else {
        m_MyKey.push_back(index);
        if (trigger)
            trigger->SetColor(LockColors::kGrey);
    }
    if (m_MyKey.size() != m_Key.size())
        return;
    // Equal length plus membership proves the sets equal, because toggling keeps m_MyKey free of
    // duplicates and CheckData reports repeats in m_Key. With m_Key {1, 4, 6}, clicks 6, 1, 4 open
    // the lock; 1, 4, 2 fails on 2 until that tile is deselected.
    const bool all = std::all_of(m_MyKey.begin(), m_MyKey.end(), [this](int selected) {
        return std::find(m_Key.begin(), m_Key.end(), selected) != m_Key.end();
    });
    if (all)
        LockOpen();
}

void LockSelectBase::OpenInit() {
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        if (engine::Image* trigger = Trigger(j))
            trigger->SetColor(LockColors::kGrey);
    }
    LockBase::OpenInit();
}

void LockSelectBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    if (m_Key.empty())
        errors.push_back("m_Key is empty: the lock could never open");
    for (std::size_t i = 0; i < m_Key.size(); ++i) {
        if (m_Key[i] < 0 || static_cast<std::size_t>(m_Key[i]) >= m_Triggers.size())
            errors.push_back("m_Key[" + std::to_string(i) + "] is " + std::to_string(m_Key[i]) +
                             ", not a trigger index");
        // Searches only the entries before i, so {3, 5, 3} is reported once, at i = 2.
        if (std::find(m_Key.begin(), m_Key.begin() + static_cast<std::ptrdiff_t>(i), m_Key[i]) !=
            m_Key.begin() + static_cast<std::ptrdiff_t>(i))
            errors.push_back("m_Key lists trigger " + std::to_string(m_Key[i]) +
                             " twice: a selection holds each tile once, so it could never open");
    }
}
