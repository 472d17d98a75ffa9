// See Pop5SpiderBase.h.
#include "game/chapters/Pop5SpiderBase.h"

void Pop5SpiderBase::Btn_SpiderClick() {
    engine::SceneObject* spider = m_SpiderTrans.Get();
    if (!spider)
        return;
    if (!m_Built) {
        m_Sequence = BuildPath(*spider);
        m_Built = true;
        return;  // a new sequence plays at once
    }
    if (!m_Sequence.IsPlaying())
        m_Sequence.Restart();
}
