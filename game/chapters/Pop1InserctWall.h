// Chapter 1's wall close-up, decoration only: four insects crawl in endless loops while the
// popup is open and stand still while it is closed. The loops end with the insects' objects.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/mission/PopBase.h"

class Pop1InserctWall : public PopBase {
    KEYHOLE_COMPONENT(Pop1InserctWall)

public:
    static constexpr float kMoveSeconds = 1.f;
    static constexpr float kTurnSeconds = 0.1f;

    void Init(const std::vector<std::string>& paramters) override;  // builds the paused loops
    void Open() override;                                           // they play
    void Close() override;                                          // they pause

    bool IsCrawling() const;  // any loop playing

    // ---- set in the template ----
    std::vector<engine::Ref<engine::SceneObject>> m_InserctTrans;  // the four insects

private:
    std::vector<engine::Sequence> m_InserctTweeners;
};
