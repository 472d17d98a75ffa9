// One of the two pumpkin padlocks on the garden cage: picture dials. With both open the cage door
// stands open and the hammer inside can be taken; it never comes back once taken.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/locks/LockSpriteBase.h"

class Pop4PumpkinLock : public LockSpriteBase {
    KEYHOLE_COMPONENT(Pop4PumpkinLock)

public:
    void OpenInit() override;
    void LockOpen() override;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_HummerImage;
    engine::Ref<engine::Image> m_CageImage;      // the closed bars
    engine::Ref<engine::Image> m_CageOpenImage;  // the door swung open, once both locks are

private:
    static bool BothOpen();
    static bool HammerFree();  // both locks open and the hammer still there
    void ShowCageOpen(bool fade);
};
