// See MagnifierBase.h.
#include "game/mission/MagnifierBase.h"

// Moves a mask and an enlarged picture along with a dragged lens. Init takes the lens's starting
// position as the rest point and derives the drag bounds from it; OnDrag then measures offsets
// from that same point.
KEYHOLE_REGISTER(MagnifierBase) {
    type.Base<DragBase>();
    type.Field("m_MaskTrans", &MagnifierBase::m_MaskTrans);
    type.Field("m_BigPicTrans", &MagnifierBase::m_BigPicTrans);
    type.Field("m_PixelRate", &MagnifierBase::m_PixelRate);
}

void MagnifierBase::Init() {
    DragBase::Init();
    m_MagnifierRegionPos = Rect().AnchoredPosition();
    if (!m_BigPicTrans || !m_MaskTrans)
        return;
    // Half the size difference is how far the picture can shift before its edge meets the mask's.
    // A 1000 wide picture, a 200 wide mask and a rate of 2 give 400 / 2 = 200 units of lens travel
    // each way.
    const engine::Vec2 h = (m_BigPicTrans->Rect().Size() - m_MaskTrans->Rect().Size()) * 0.5f;
    // An axis without magnification cannot show anything new: the lens stays put on it.
    const engine::Vec2 reach{m_PixelRate.x > 0.f ? h.x / m_PixelRate.x : 0.f,
                             m_PixelRate.y > 0.f ? h.y / m_PixelRate.y : 0.f};
    m_Max = m_MagnifierRegionPos + reach;
    m_Min = m_MagnifierRegionPos - reach;
}

void MagnifierBase::OnDrag(const engine::PointerEventData& eventData) {
    DragBase::OnDrag(eventData);
    const engine::Vec2 lens = Rect().AnchoredPosition();
    if (m_MaskTrans)
        m_MaskTrans->Rect().SetAnchoredPosition(lens);
    if (m_BigPicTrans) {
        m_BigPicTrans->Rect().SetAnchoredPosition({(m_MagnifierRegionPos.x - lens.x) * m_PixelRate.x,
                                                   (m_MagnifierRegionPos.y - lens.y) * m_PixelRate.y});
    }
}
