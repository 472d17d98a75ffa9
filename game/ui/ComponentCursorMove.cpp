// The bobbing pointer; see ComponentCursorMove.h.
#include "game/ui/ComponentCursorMove.h"

#include "engine/tween/ObjectTweens.h"

// Builds one endless yoyo tween on creation; enabling and disabling only resume and pause it, so
// OnCreate must run before either.
KEYHOLE_ENUM(CursorDirection, "Down", "Up", "Left", "Right");

KEYHOLE_REGISTER(ComponentCursorMove) {
    type.Field("m_Direction", &ComponentCursorMove::m_Direction);
}

void ComponentCursorMove::OnCreate() {
    engine::Vec2 to = Rect().AnchoredPosition();
    // The end point is relative to the template's position, with y growing upwards: Down from y =
    // 100 bobs between 100 and 85.
    switch (m_Direction) {
        case CursorDirection::Down:
            to.y -= kDistance;
            break;
        case CursorDirection::Up:
            to.y += kDistance;
            break;
        case CursorDirection::Left:
            to.x -= kDistance;
            break;
        case CursorDirection::Right:
            to.x += kDistance;
            break;
    }
    m_Tween = engine::ObjectTweens::MoveAnchored(Owner(), to, kSeconds);
    m_Tween.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
}

void ComponentCursorMove::OnEnable() {
    m_Tween.PlayForward();
}

void ComponentCursorMove::OnDisable() {
    m_Tween.Pause();
}
