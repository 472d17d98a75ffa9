// See Pop5Spider2.h.
#include "game/chapters/Pop5Spider2.h"

#include "engine/tween/ObjectTweens.h"
#include "game/chapters/SpiderPath.h"

// Supplies a path in which a second object spins first and the spider then walks with two slanting
// legs; Pop5SpiderBase plays and replays it.
KEYHOLE_REGISTER(Pop5Spider2) {
    type.Base<PopBase>();
    type.Field("m_SpiderTrans", &Pop5Spider2::m_SpiderTrans);
    type.Field("m_RotateTrans", &Pop5Spider2::m_RotateTrans);
    type.Method("Btn_SpiderClick", &Pop5Spider2::Btn_SpiderClick);
}

engine::Sequence Pop5Spider2::BuildPath(engine::SceneObject& spider) {
    SpiderPath path(spider);
    path.Turn(90.f);
    // The steps run one after another, so the spider waits 2 seconds for the spin plus the 1
    // second pause; without the object, only the pause.
    if (engine::SceneObject* spin = m_RotateTrans.Get())
        path.Spin(*spin, -360.f, 2.f);
    path.Pause(1.f)
        .X(-100.f, 0.25f)
        .Turn(-30.f)
        .To({0.f, 100.f}, 0.75f)
        .Turn(-150.f)
        .To({100.f, -100.f}, 0.75f)
        .Turn(90.f)
        .X(0.f, 0.25f);
    return path.Finish();
}
