// Base of every drawn UI element: colour (with alpha), whether it catches pointer hits,
// and a version bumped on every visual change so caches can skip work. Drawn by Renderer in
// tree order through Render(); an Outline on the same object draws it again behind itself.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Graphic : public Component {
    KEYHOLE_COMPONENT(Graphic)

public:
    // ---- colour ----
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha);
    // A multiplier kept apart from the colour, for transitions (button tint) so colour tweens never fight it.
    Color GetTint() const { return m_Tint; }
    void SetTint(Color tint);

    // ---- pointer hits ----
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    // Whether a canvas point hits this element (its rectangle by default).
    virtual bool HitTest(Vec2 canvasPoint) const;

    // ---- drawing ----
    void Render(RenderContext& context);  // effects first, then the element itself
    // Draws the element shifted by `offset` canvas units; `overrideColor` replaces the colour (outlines).
    virtual void DrawSelf(RenderContext& context, Vec2 offset, const Color* overrideColor) = 0;
    unsigned Version() const { return m_Version; }
    void SetDirty() { ++m_Version; }

protected:
    Color FinalColor() const;  // colour times tint

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    Color m_Tint = Color::White();
    unsigned m_Version = 1;
};

}  // namespace engine
