// Canvas scaler and registry; see Canvas.h.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Keeps the list of enabled canvases and fits each canvas rectangle to its screen. Enabling
// appends to the list, while disabling and destruction both erase, so no destroyed canvas stays in
// it. Changes to the reference, match or screen size go through Refresh, which recomputes the
// scale factor that sizing and both point conversions rely on.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::SetReferenceResolution(Vec2 size) {
    m_ReferenceResolution = size;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = std::clamp(match, 0.f, 1.f);
    Refresh();
}

void Canvas::SetScreenSize(Vec2 pixels) {
    m_ScreenSize = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)};
    Refresh();
}

void Canvas::Refresh() {
    // The floor of 1 keeps a zero or negative reference out of the division and the logarithm.
    const Vec2 ref{std::max(m_ReferenceResolution.x, 1.f), std::max(m_ReferenceResolution.y, 1.f)};
    // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
    const float logW = std::log2(m_ScreenSize.x / ref.x);
    const float logH = std::log2(m_ScreenSize.y / ref.y);
    // Clamped again because the member is public and can be written without the setter.
    const float match = std::clamp(m_MatchWidthOrHeight, 0.f, 1.f);
    // With a 1136 x 640 reference on a 2272 x 640 screen, logW is 1 and logH is 0. Match 0 gives
    // scale 2 and a 1136 x 320 canvas; match 0.5 gives about 1.41.
    m_ScaleFactor = std::exp2(logW + (logH - logW) * match);
    auto& rect = Rect();
    const Vec2 size = m_ScreenSize / m_ScaleFactor;
    // Centred anchors and pivot make the rectangle's origin the screen centre, as the conversions
    // assume. Each value is set only if it differs, so an unchanged refresh leaves the rectangle
    // alone.
    if (rect.AnchorMin() != Vec2{0.5f, 0.5f} || rect.AnchorMax() != Vec2{0.5f, 0.5f})
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rect.Pivot() != Vec2{0.5f, 0.5f})
        rect.SetPivot({0.5f, 0.5f});
    if (rect.AnchoredPosition() != Vec2{})
        rect.SetAnchoredPosition({});
    if (rect.SizeDelta() != size)
        rect.SetSizeDelta(size);
}

Vec2 Canvas::Size() const {
    return m_ScreenSize / m_ScaleFactor;
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
    // Subtracting y from the half height flips the axis. On a 2272 x 1280 screen at scale 2, pixel
    // (0, 0) becomes (-568, 320).
    return {(s.x - m_ScreenSize.x * 0.5f) / m_ScaleFactor, (m_ScreenSize.y * 0.5f - s.y) / m_ScaleFactor};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    return {m_ScreenSize.x * 0.5f + c.x * m_ScaleFactor, m_ScreenSize.y * 0.5f - c.y * m_ScaleFactor};
}

void Canvas::UpdateLayout() {
    LayoutRebuilder::Rebuild(Owner());
}

void Canvas::OnCreate() {
    Refresh();
}
void Canvas::OnEnable() {
    Registry().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}
Canvas* Canvas::Main() {
    for (Canvas* c : Registry()) {
        const SceneObject* parent = c->Owner().Parent();
        // The search starts at the parent so that a canvas does not find itself.
        if (!parent || !parent->GetComponentInParent<Canvas>())
            return c;  // outermost first
    }
    return nullptr;
}

KEYHOLE_REGISTER(Canvas) {
    type.Property("m_ReferenceResolution", &Canvas::GetReferenceResolution, &Canvas::SetReferenceResolution);
    type.Property("m_MatchWidthOrHeight", &Canvas::GetMatchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
}

}  // namespace engine
