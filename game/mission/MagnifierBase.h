// A magnifying lens over a picture: the lens is dragged, its mask follows it and the enlarged
// picture inside the mask moves the other way, scaled by m_PixelRate, so the lens shows the part
// of the picture beneath it. The bounds keep the enlarged picture covering the mask.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/DragBase.h"

class MagnifierBase : public DragBase {
    KEYHOLE_COMPONENT(MagnifierBase)

public:
    void Init() override;
    void OnDrag(const engine::PointerEventData& eventData) override;

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_MaskTrans;    // the lens's mask
    engine::Ref<engine::SceneObject> m_BigPicTrans;  // the enlarged picture inside the mask
    engine::Vec2 m_PixelRate{1.f, 1.f};              // magnification per axis

protected:
    engine::Vec2 m_MagnifierRegionPos;  // the lens's rest position
};
