// See ComponentSkip.h.
#include "game/hints/ComponentSkip.h"

#include "engine/platform/Log.h"
#include "game/data/GameDataManager.h"
#include "game/hints/Window_Common.h"

// Decides when the HUD shows a skip for this component's lock. OnEnable offers it at once, or sets
// m_Waiting when the pre-operation is not done; OnUpdate then polls and makes the offer once.
// OnDisable hides the button only if the lock is still closed and no wait was pending.
KEYHOLE_REGISTER(ComponentSkip) {
    type.Field("m_Lock", &ComponentSkip::m_Lock);
    type.Field("m_NeedPreOperation", &ComponentSkip::m_NeedPreOperation);
    type.Field("SkipID", &ComponentSkip::SkipID);
    type.ReadOnly("m_Waiting", &ComponentSkip::IsWaiting);
}

ComponentSkip::ComponentSkip() {
    SetWantsUpdate(true);
}

bool ComponentSkip::LockOpened() const {
    const LockBase* lock = m_Lock.Get();
    // No lock counts as open, so nothing is offered for it.
    return !lock || lock->IsLockOpend();
}

bool ComponentSkip::PreDone() const {
    return m_NeedPreOperation.empty() || GameDataManager::GetOpreationData(m_NeedPreOperation);
}

void ComponentSkip::OnEnable() {
    m_Waiting = false;
    if (!PreDone()) {
        m_Waiting = true;  // OnUpdate polls; it stops with the popup
        return;
    }
    if (LockOpened()) {
        SetEnabled(false);
        return;
    }
    Offer();
}

void ComponentSkip::OnUpdate() {
    if (!m_Waiting || !PreDone())
        return;
    m_Waiting = false;
    if (!LockOpened())
        Offer();
}

void ComponentSkip::OnDisable() {
    const bool wasWaiting = m_Waiting;
    m_Waiting = false;
    // While still waiting, Offer has not run, so there is no button of ours to hide.
    if (wasWaiting || LockOpened() || !PreDone())
        return;
    if (Window_Common* hud = Window_Common::GetWindow())
        hud->HideSkipBtn();
}

void ComponentSkip::Offer() {
    Window_Common* hud = Window_Common::GetWindow();
    if (!hud) {
        engine::Log::Warning("skip \"" + SkipID + "\": no HUD to offer it on");
        return;
    }
    // The callbacks hold their own reference and look at the lock afresh on each call.
    engine::Ref<LockBase> lock = m_Lock;
    hud->ShowSkip(
        SkipID,
        [lock] {
            if (LockBase* l = lock.Get())
                l->LockOpen();
        },
        [lock] { return lock && !lock->IsLockOpend(); });
}
