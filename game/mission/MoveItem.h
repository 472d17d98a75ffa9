// A sliding step: one or more pieces move to their targets; with m_CanRewind a second click
// moves them back (one stored sequence played forwards and backwards). Calls no hooks.
// Needs Init before its first click when it can rewind (the stored sequence is built there).
#pragma once

#include <vector>

#include "engine/tween/Sequence.h"
#include "game/mission/MoveInfo.h"
#include "game/mission/OperationBase.h"

class MoveItem : public OperationBase {
    KEYHOLE_COMPONENT(MoveItem)

public:
    void Init() override;

    std::vector<MoveInfo> m_MoveInfos;
    bool m_CanRewind = false;

protected:
    void Click() override;
    void OnDestroy() override;

private:
    engine::Sequence BuildSequence() const;
    engine::Sequence m_Tweener;  // only with m_CanRewind
};
