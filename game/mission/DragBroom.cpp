// See DragBroom.h.
#include "game/mission/DragBroom.h"

#include "engine/ui/Image.h"
#include "game/ui/Extension.h"

// Follows the pointer through DragBase and, once close enough, tows a second object. The catch
// test runs during the drag; the release only decides whether the broom hides.
KEYHOLE_REGISTER(DragBroom) {
    type.Base<DragBase>();
    type.Field("m_KnifeTrans", &DragBroom::m_KnifeTrans);
}

void DragBroom::OnDrag(const engine::PointerEventData& eventData) {
    DragBase::OnDrag(eventData);
    engine::SceneObject* knife = m_KnifeTrans.Get();
    if (!knife)
        return;
    const engine::Vec2 broom = Rect().AnchoredPosition();
    if (!m_GetKnife) {
        const engine::Vec2 d = knife->Rect().AnchoredPosition() - broom;
        // Squared lengths spare a root: an offset of (30, 40) gives 2500, which is not below 2500,
        // so exactly 50 units does not catch yet.
        if (d.x * d.x + d.y * d.y < kCatchDistance * kCatchDistance)
            m_GetKnife = true;
    }
    if (m_GetKnife)
        knife->Rect().SetAnchoredPosition(broom);
}

void DragBroom::OnEndDrag(const engine::PointerEventData&) {
    if (Rect().AnchoredPosition().y < kDropBelowY && m_GetKnife) {
        if (auto* image = GetComponent<engine::Image>())
            Extension::Hide(*image, false);
    }
}
