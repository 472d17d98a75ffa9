// Starts a chat (saved as seen) as soon as the lock it watches opens in play. A lock already open
// when this component is enabled starts nothing. Watches while its object is active: a routine
// checks the lock once a frame, and the lock's opened listener catches an opening whose popup
// closes before the next check (a lock that closes itself). Once done it disables itself.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/locks/LockBase.h"

class ComponentLockChat : public engine::Component {
    KEYHOLE_COMPONENT(ComponentLockChat)

public:
    engine::Ref<LockBase> m_Lock;  // the lock it watches
    std::string m_ParagraphId;     // a paragraph of the "Chats" table

protected:
    void OnEnable() override;

private:
    engine::Routine Watch();
    void Start();  // the chat, once

    bool m_Listening = false;  // the opened listener is registered
    bool m_Done = false;
    engine::RoutineHandle m_Routine;
};
