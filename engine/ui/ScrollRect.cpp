// Scrolling, limits, elastic pull-back and inertia; see ScrollRect.h.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f)
        return 0.f;
    // The result nears viewSize without passing it: 100 past the edge of a view of 200 gives about
    // 43.
    return (1.f - (1.f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.f))) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// Critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A smoothTime of 0 would divide by zero in the next step.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    if ((target - current > 0.f) == (result > target)) {  // never overshoot
        result = target;
        velocity = dt > 0.f ? (result - target) / dt : 0.f;
    }
    return result;
}
}  // namespace

ScrollRect::ScrollRect() {
    SetWantsUpdate(true);
}

SceneObject* ScrollRect::ViewportObject() const {
    if (SceneObject* v = m_Viewport.Get())
        return v;
    return &Owner();
}

Vec2 ScrollRect::GetContentPosition() const {
    const SceneObject* c = m_Content.Get();
    return c ? c->Rect().AnchoredPosition() : Vec2{};
}

// An axis that is switched off keeps its value whatever is passed, and the transform is written
// only on a real change.
void ScrollRect::SetContentPosition(Vec2 position) {
    SceneObject* c = m_Content.Get();
    if (!c)
        return;
    Vec2 p = c->Rect().AnchoredPosition();
    if (m_Horizontal)
        p.x = position.x;
    if (m_Vertical)
        p.y = position.y;
    if (p != c->Rect().AnchoredPosition())
        c->Rect().SetAnchoredPosition(p);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const engine::Rect r = ViewportObject()->Rect().LocalRect();
    return {r.Min(), r.Max()};
}

// Boxes the content's four corners in viewport space, so the result can be compared with
// ViewBounds even when the content is rotated or scaled.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const SceneObject* c = m_Content.Get();
    if (!c)
        return {};
    const SceneObject* view = ViewportObject();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec2& w : c->Rect().WorldCorners()) {
        const Vec2 p = view->Rect().WorldToLocal(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, anchored at its pivot side.
    const Vec2 viewSize = ViewBounds().Size();
    Vec2 size = b.Size();
    Vec2 center = (b.min + b.max) * 0.5f;
    const Vec2 pivot = c->Rect().Pivot();
    if (size.x < viewSize.x) {
        center.x -= (viewSize.x - size.x) * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    // Content at 60..100 in a view of 0..100 with pivot y 1: the centre moves from 80 to 50 and
    // the height becomes 100, so the top edge stays and the added part lies below.
    if (size.y < viewSize.y) {
        center.y -= (viewSize.y - size.y) * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction to add after a trial move and moves nothing itself. With a view of
// 0..100, content at -30..150 and a delta of 50, the content would lie at 20..200, so x is -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (m_MovementType == MovementType::Unrestricted || !m_Content)
        return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 min = content.min + delta, max = content.max + delta;
    if (m_Horizontal) {
        if (min.x > view.min.x + 0.001f)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x - 0.001f)
            offset.x = view.max.x - max.x;
    }
    if (m_Vertical) {
        if (max.y < view.max.y - 0.001f)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y + 0.001f)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

Vec2 ScrollRect::GetNormalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vec2 n{0, 0};
    const Vec2 extra = content.Size() - view.Size();
    // A view of 0..100 over content at -50..150 gives 50 / 100 = 0.5. Nothing is clamped, so
    // content pulled past an edge reads below 0 or above 1. Without room to scroll the answer is 0
    // or 1, which avoids dividing by zero.
    n.x =
        extra.x > 0.001f ? (view.min.x - content.min.x) / extra.x : (view.min.x > content.min.x ? 1.f : 0.f);
    n.y =
        extra.y > 0.001f ? (view.min.y - content.min.y) / extra.y : (view.min.y > content.min.y ? 1.f : 0.f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!m_Content)
        return;
    const Bounds view = ViewBounds(), content = ContentBounds();
    const Vec2 extra = content.Size() - view.Size();
    Vec2 p = GetContentPosition();
    // Moving the content by d moves its bounds by d, so solve for the wanted minimum.
    if (extra.x > 0.f)
        p.x += (view.min.x - n.x * extra.x) - content.min.x;
    if (extra.y > 0.f)
        p.y += (view.min.y - n.y * extra.y) - content.min.y;
    SetContentPosition(p);
    // Leftover inertia would carry the content away from the place just set.
    m_Velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_Content)
        return;
    // The rebuild comes before the start position is taken, so the drag works from an up-to-date
    // layout.
    if (SceneObject* c = m_Content.Get())
        LayoutRebuilder::Rebuild(*c);
    m_PointerStart = ViewportObject()->Rect().WorldToLocal(e.position);
    m_ContentStart = GetContentPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!m_Dragging || !IsActiveAndEnabled() || !m_Content)
        return;
    const Vec2 local = ViewportObject()->Rect().WorldToLocal(e.position);
    // Measured from the start of the drag rather than summed per event, so limiting the position
    // causes no drift.
    Vec2 position = m_ContentStart + (local - m_PointerStart);
    if (!m_Horizontal)
        position.x = GetContentPosition().x;
    if (!m_Vertical)
        position.y = GetContentPosition().y;
    // The offset first brings the position back to the edge; Elastic then lets part of it out
    // again. Dragged 100 past the edge of a view of 200, the content ends up about 43 past it.
    const Vec2 offset = CalculateOffset(position - GetContentPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().Size();
        if (offset.x != 0.f)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.f)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) {
    // m_Velocity is kept, and OnUpdate carries on from it.
    m_Dragging = false;
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::OnUpdate() {
    SceneObject* content = m_Content.Get();
    if (!content)
        return;
    // Unscaled, so scrolling goes on while game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    // During a drag OnDrag sets the position; at rest inside the limits there is nothing to do.
    if (!m_Dragging && (offset != Vec2{} || m_Velocity != Vec2{})) {
        Vec2 position = GetContentPosition();
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&m_Velocity.x, &m_Velocity.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia and starts at its speed, as both use
            // m_Velocity.
            if (m_MovementType == MovementType::Elastic && off[axis] != 0.f) {
                float speed = *vel[axis];
                *pos[axis] = SmoothDamp(*pos[axis], *pos[axis] + off[axis], speed, m_Elasticity, dt);
                if (std::fabs(speed) < 1.f)
                    speed = 0.f;
                *vel[axis] = speed;
            } else if (m_Inertia) {
                *vel[axis] *= std::pow(m_DecelerationRate, dt);
                // The decay alone only creeps towards 0, so this cut-off ends the motion. The rate
                // is the share of speed left after one second: 0.135 turns 1000 into 135 at any
                // frame rate.
                if (std::fabs(*vel[axis]) < 1.f)
                    *vel[axis] = 0.f;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0.f;
            }
        }
        // Inertia may have stepped over the edge, so Clamped corrects the position within the same
        // frame.
        if (m_MovementType == MovementType::Clamped)
            position += CalculateOffset(position - GetContentPosition());
        SetContentPosition(position);
    }
    // Blends this frame's speed into m_Velocity, a sixth of the way at 60 frames a second, so one
    // jerky frame does not decide the speed after release.
    if (m_Dragging && m_Inertia && dt > 0.f) {
        const Vec2 now = (GetContentPosition() - m_PrevPosition) / dt;
        m_Velocity = Vec2::Lerp(m_Velocity, now, std::min(1.f, dt * 10.f));
    }
    // Updated outside drags too, so the first frame of a drag measures only its own movement.
    m_PrevPosition = GetContentPosition();
}

// The names stand in the order of the enum's values 0, 1, 2 and have to change together with it.
KEYHOLE_ENUM(MovementType, "Unrestricted", "Elastic", "Clamped");

KEYHOLE_REGISTER(ScrollRect) {
    type.Field("m_Content", &ScrollRect::m_Content);
    type.Field("m_Viewport", &ScrollRect::m_Viewport);
    type.Field("m_Horizontal", &ScrollRect::m_Horizontal);
    type.Field("m_Vertical", &ScrollRect::m_Vertical);
    type.Field("m_MovementType", &ScrollRect::m_MovementType);
    type.Field("m_Elasticity", &ScrollRect::m_Elasticity);
    type.Field("m_Inertia", &ScrollRect::m_Inertia);
    type.Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate);
}

}  // namespace engine
