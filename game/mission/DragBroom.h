// The broom under the bed: dragged, it catches the knife once brought within 50 units of it and
// pulls it along; dropped low (y below -10) with the knife, it fades out and stops taking presses.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/DragBase.h"

class DragBroom : public DragBase {
    KEYHOLE_COMPONENT(DragBroom)

public:
    static constexpr float kCatchDistance = 50.f;
    static constexpr float kDropBelowY = -10.f;

    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    bool HasKnife() const { return m_GetKnife; }

    engine::Ref<engine::SceneObject> m_KnifeTrans;

private:
    bool m_GetKnife = false;
};
