// Offers the HUD's skip for the lock of the popup it sits on, while the popup is shown and the
// lock is closed; an optional pre-operation must be done first (polled once a frame while the
// popup shows). Withdraws the offer when the popup is hidden. The skip opens the lock through
// LockOpen, and only while the lock still exists and is closed.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/locks/LockBase.h"

class ComponentSkip : public engine::Component {
    KEYHOLE_COMPONENT(ComponentSkip)

public:
    ComponentSkip();

    // ---- set in the template ----
    engine::Ref<LockBase> m_Lock;
    std::string m_NeedPreOperation;  // empty: offered at once
    std::string SkipID;

    bool IsWaiting() const { return m_Waiting; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool LockOpened() const;
    bool PreDone() const;
    void Offer();

    bool m_Waiting = false;
};
