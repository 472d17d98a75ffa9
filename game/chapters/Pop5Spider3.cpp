// See Pop5Spider3.h.
#include "game/chapters/Pop5Spider3.h"

#include "engine/tween/ObjectTweens.h"
#include "game/chapters/SpiderPath.h"

// Supplies a path that goes up and down, rests, then goes round a diamond; Pop5SpiderBase plays
// and replays it.
KEYHOLE_REGISTER(Pop5Spider3) {
    type.Base<PopBase>();
    type.Field("m_SpiderTrans", &Pop5Spider3::m_SpiderTrans);
    type.Method("Btn_SpiderClick", &Pop5Spider3::Btn_SpiderClick);
}

engine::Sequence Pop5Spider3::BuildPath(engine::SceneObject& spider) {
    SpiderPath path(spider);
    // Each turn comes before the move it belongs to. The run takes 3 seconds: two moves of 0.5,
    // the pause of 1 and four of 0.25.
    path.Turn(0.f)
        .Y(100.f, 0.5f)
        .Turn(180.f)
        .Y(-100.f, 0.5f)
        .Pause(1.f)
        .Turn(30.f)
        .To({-100.f, 0.f}, 0.25f)
        .Turn(-30.f)
        .To({0.f, 100.f}, 0.25f)
        .Turn(-150.f)
        .To({100.f, 0.f}, 0.25f)
        .Turn(150.f)
        .To({0.f, -100.f}, 0.25f);
    return path.Finish();
}
