// The chat on a lock's opening; see ComponentLockChat.h.
#include "game/chat/ComponentLockChat.h"

#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "game/chat/Window_Chat.h"

// Turns a lock's opening into one chat. OnEnable sets up two watchers, a listener on the lock and
// the Watch routine, and whichever notices first calls Start. m_Done is shared by both and makes
// the later call do nothing.
KEYHOLE_REGISTER(ComponentLockChat) {
    type.Field("m_Lock", &ComponentLockChat::m_Lock);
    type.Field("m_ParagraphId", &ComponentLockChat::m_ParagraphId);
}

void ComponentLockChat::OnEnable() {
    LockBase* lock = m_Lock.Get();
    if (!lock) {
        engine::Log::Warning("ComponentLockChat on " + Owner().Path() + " has no lock; chat " +
                             m_ParagraphId + " never starts");
        SetEnabled(false);
        return;
    }
    // Also covers a lock that opened while this object was inactive: no chat follows.
    if (m_Done || lock->IsLockOpend()) {
        SetEnabled(false);
        return;
    }
    // OnEnable can run again, and a second listener is not wanted; the routine, however, is
    // started anew each time.
    if (!m_Listening) {
        m_Listening = true;
        engine::Ref<ComponentLockChat> self(this);
        lock->AddOpenedListener(*this, [self] {
            // Only while watching, as the per-frame check would.
            if (self && self->IsActiveAndEnabled())
                self->Start();
        });
    }
    m_Routine = engine::StartRoutine(*this, Watch());
}

engine::Routine ComponentLockChat::Watch() {
    while (m_Lock && !m_Lock->IsLockOpend()) co_await engine::NextFrame{};
    // The loop also ends when the lock is gone, which must not count as an opening.
    if (m_Lock)
        Start();
}

void ComponentLockChat::Start() {
    if (m_Done)
        return;
    // Set before the chat starts, so a call that arrives meanwhile finds the work done. It stays
    // set even if Window_Chat opens nothing.
    m_Done = true;
    Window_Chat::ChargeStartChat(m_ParagraphId, true);
    SetEnabled(false);
}
