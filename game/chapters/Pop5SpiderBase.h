// What chapter 5's three spider close-ups share: a click sends the spider once round its fixed
// path. The path is built on the first click and kept; a click while it runs does nothing.
// Each close-up only says its path.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/mission/PopBase.h"

class Pop5SpiderBase : public PopBase {
public:
    void Btn_SpiderClick();
    bool IsRunning() const { return m_Sequence.IsPlaying(); }

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_SpiderTrans;

protected:
    virtual engine::Sequence BuildPath(engine::SceneObject& spider) = 0;

private:
    engine::Sequence m_Sequence;
    bool m_Built = false;
};
