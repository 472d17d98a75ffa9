// See Pop5Spider1.h.
#include "game/chapters/Pop5Spider1.h"

#include "engine/tween/ObjectTweens.h"
#include "game/chapters/SpiderPath.h"

// Supplies a spider's walk round a rectangle, followed by a rest and one full turn of a second
// object; Pop5SpiderBase asks for it on the first click.
KEYHOLE_REGISTER(Pop5Spider1) {
    type.Base<PopBase>();
    type.Field("m_SpiderTrans", &Pop5Spider1::m_SpiderTrans);
    type.Field("m_RotateTrans", &Pop5Spider1::m_RotateTrans);
    type.Method("Btn_SpiderClick", &Pop5Spider1::Btn_SpiderClick);
}

engine::Sequence Pop5Spider1::BuildPath(engine::SceneObject& spider) {
    SpiderPath path(spider);
    path.X(-100.f, 0.25f)
        .Turn(0.f)
        .Y(100.f, 0.5f)
        .Turn(-90.f)
        .X(100.f, 0.5f)
        .Turn(-180.f)
        .Y(-100.f, 0.5f)
        .Turn(90.f)
        .X(0.f, 0.25f)
        .Pause(1.f);
    // Appended after the pause, so the spin starts 3 seconds in and the whole run takes 5; without
    // the object it ends after the pause.
    if (engine::SceneObject* spin = m_RotateTrans.Get())
        path.Spin(*spin, -360.f, 2.f);
    return path.Finish();
}
