// See Pop5Spider3.h.
#include "game/chapters/Pop5Spider3.h"

#include "engine/tween/ObjectTweens.h"
#include "game/chapters/SpiderPath.h"

KEYHOLE_REGISTER(Pop5Spider3) {
    type.Base<PopBase>();
    type.Field("m_SpiderTrans", &Pop5Spider3::m_SpiderTrans);
    type.Method("Btn_SpiderClick", &Pop5Spider3::Btn_SpiderClick);
}

void Pop5Spider3::Build(engine::SceneObject& spider) {
    SpiderPath path(spider);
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
    m_Sequence = path.Finish();
}

void Pop5Spider3::Btn_SpiderClick() {
    engine::SceneObject* spider = m_SpiderTrans.Get();
    if (!spider)
        return;
    if (!m_Built) {
        Build(*spider);
        m_Built = true;
        return;  // a new sequence plays at once
    }
    if (!m_Sequence.IsPlaying())
        m_Sequence.Restart();
}
