// Graphic colour, hits and effect order; see Graphic.h.
#include "engine/ui/Graphic.h"

#include "engine/ui/Outline.h"

namespace engine {

// Tracks a graphic's colour and tint, and draws its outline copies before the element itself.
// Setters bump the version only on a real change, so writing the same colour every frame does not
// invalidate caches. SetAlpha relies on this by going through SetColor.
void Graphic::SetColor(Color color) {
    if (m_Color == color)
        return;
    m_Color = color;
    SetDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = m_Color;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetTint(Color tint) {
    if (m_Tint == tint)
        return;
    m_Tint = tint;
    SetDirty();
}

Color Graphic::FinalColor() const {
    return {m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b, m_Color.a * m_Tint.a};
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
    return Rect().ContainsWorldPoint(canvasPoint);
}

void Graphic::Render(RenderContext& context) {
    if (auto* outline = GetComponent<Outline>(); outline && outline->IsActiveAndEnabled()) {
        Color c = outline->m_EffectColor;
        // The outline fades with its graphic: an effect alpha of 0.5 on a graphic at 0.5 draws at
        // 0.25.
        c.a *= FinalColor().a;
        if (c.a > 0.f) {
            const Vec2 d = outline->m_EffectDistance;
            // Four diagonal copies, drawn first so that the element covers their middle.
            for (const Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
                DrawSelf(context, o, &c);
            }
        }
    }
    DrawSelf(context, {0, 0}, nullptr);
}

KEYHOLE_REGISTER(Graphic) {
    type.Property("m_Color", &Graphic::GetColor, &Graphic::SetColor);
    type.Property("m_RaycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace engine
