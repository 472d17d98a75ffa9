// A chapter 5 close-up where a click sends the spider once round its fixed path. The path is
// built on the first click and kept; a click while it runs does nothing.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/mission/PopBase.h"

class Pop5Spider2 : public PopBase {
    KEYHOLE_COMPONENT(Pop5Spider2)

public:
    void Btn_SpiderClick();
    bool IsRunning() const { return m_Sequence.IsPlaying(); }

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_SpiderTrans;
    engine::Ref<engine::SceneObject> m_RotateTrans;  // the object that spins

private:
    void Build(engine::SceneObject& spider);

    engine::Sequence m_Sequence;
    bool m_Built = false;
};
