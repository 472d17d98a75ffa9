// A pointer that bobs 15 units back and forth in its direction to show where to tap; the bob
// plays while the object is enabled and freezes while it is not. Depends on engine/tween.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

enum class CursorDirection { Down = 0, Up = 1, Left = 2, Right = 3 };

class ComponentCursorMove : public engine::Component {
    KEYHOLE_COMPONENT(ComponentCursorMove)

public:
    static constexpr float kDistance = 15.f;
    static constexpr float kSeconds = 0.5f;

    CursorDirection m_Direction = CursorDirection::Down;

    const engine::Tween& Bob() const { return m_Tween; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween m_Tween;
};
