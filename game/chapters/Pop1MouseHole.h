// Chapter 1's mouse hole: the trap with its bait goes in front of the hole; once the player has
// left and comes back, the mouse has taken the bait and left a key.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/PopBase.h"

class Pop1MouseHole : public PopBase {
    KEYHOLE_COMPONENT(Pop1MouseHole)

public:
    void Init(const std::vector<std::string>& paramters) override;
    void Close() override;  // a set trap leaves the key behind for the next visit
    void Btn_SetMouseTrip();
    void Btn_GetKey();

    // ---- set in the template ----
    engine::Ref<engine::Image> m_SetTrigger;         // the spot in front of the hole
    engine::Ref<engine::Image> m_SetMouseTripImage;  // the set trap
    engine::Ref<engine::Image> m_BrandImage;         // the bait on the trap
    engine::Ref<engine::Image> m_KeyImage;           // the key the mouse leaves

private:
    bool m_SetMouseTrip = false;
    bool m_GetKey = false;
};
