// Rectangle shortcuts. The object pointer captured by the getters and setters is only used
// while the lifetime check passes (the core checks before every step).
#include "engine/tween/ObjectTweens.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/tween/ShakeTweenCore.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {

// Builds tweens that read and write one property of an object's rectangle through a getter and a
// setter. Moves, scaling, rotation and resizing go through Make, which ties the core to the object
// before launching it; shakes are launched first and tied through the returned handle here. The
// lambdas hold a plain pointer that does not keep the object alive, so a new shortcut must set the
// lifetime too.
Tween Bind(Tween tween, SceneObject& object) {
    tween.SetTarget(&object).SetLifetime(object);
    return tween;
}

// The optional rule computes the end value from the start value; without one, the given end is
// passed alone.
template <class T>
Tween Make(SceneObject& object, std::function<T()> get, std::function<void(T)> set, T end, float duration,
           typename detail::ValueTweenCore<T>::EndRule rule = {}) {
    auto core = std::make_shared<detail::ValueTweenCore<T>>(std::move(get), std::move(set), end, duration,
                                                            std::move(rule));
    // These fields have to be filled in before Launch, because the core pointer is moved away
    // there.
    core->target = &object;
    core->life = object.LifetimeToken();
    core->hasLife = true;
    return Tween::Launch(std::move(core));
}

// Brings the difference into the range above -180 up to 180, then adds it to the start. From 350
// to 10 the difference -340 becomes 20, so the end is 370; the result is deliberately not wrapped,
// or the tween would turn the long way. An exact half turn goes in the positive direction.
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f)
        d -= 360.f;
    if (d <= -180.f)
        d += 360.f;
    return from + d;
}

}  // namespace

Tween ObjectTweens::MoveAnchored(SceneObject& object, Vec2 to, float duration) {
    SceneObject* o = &object;
    return Make<Vec2>(
        object, [o] { return o->Rect().AnchoredPosition(); },
        [o](Vec2 v) { o->Rect().SetAnchoredPosition(v); }, to, duration);
}

Tween ObjectTweens::MoveAnchoredX(SceneObject& object, float x, float duration) {
    SceneObject* o = &object;
    return Make<float>(
        object, [o] { return o->Rect().AnchoredPosition().x; },
        [o](float v) {
            // Reads y afresh at every step, so a tween on the other axis can run at the same time
            // without being undone.
            o->Rect().SetAnchoredPosition({v, o->Rect().AnchoredPosition().y});
        },
        x, duration);
}

Tween ObjectTweens::MoveAnchoredY(SceneObject& object, float y, float duration) {
    SceneObject* o = &object;
    return Make<float>(
        object, [o] { return o->Rect().AnchoredPosition().y; },
        [o](float v) {
            // Keeps the current x for the same reason.
            o->Rect().SetAnchoredPosition({o->Rect().AnchoredPosition().x, v});
        },
        y, duration);
}

// Each step writes a world position, so the path stays in canvas space even if the parent moves
// meanwhile.
Tween ObjectTweens::MoveWorld(SceneObject& object, Vec2 to, float duration) {
    SceneObject* o = &object;
    return Make<Vec2>(
        object, [o] { return o->Rect().WorldPosition(); }, [o](Vec2 v) { o->Rect().SetWorldPosition(v); }, to,
        duration);
}

Tween ObjectTweens::Scale(SceneObject& object, Vec2 to, float duration) {
    SceneObject* o = &object;
    return Make<Vec2>(
        object, [o] { return o->Rect().LocalScale(); }, [o](Vec2 v) { o->Rect().SetLocalScale(v); }, to,
        duration);
}

// The modes differ only in the end rule. Starting at 350 with degrees 10, Shortest ends at 370,
// Beyond360 at 10 after turning back 340, and Add at 360.
Tween ObjectTweens::Rotate(SceneObject& object, float degrees, float duration, RotateMode mode) {
    SceneObject* o = &object;
    auto get = [o] { return o->Rect().LocalRotation(); };
    auto set = [o](float v) { o->Rect().SetLocalRotation(v); };
    detail::ValueTweenCore<float>::EndRule rule;
    switch (mode) {
        case RotateMode::Shortest:
            rule = [degrees](float start) { return ShortestTurn(start, degrees); };
            break;
        case RotateMode::Beyond360:
            rule = [degrees](float) { return degrees; };
            break;
        case RotateMode::Add:
            rule = [degrees](float start) { return start + degrees; };
            break;
    }
    return Make<float>(object, get, set, degrees, duration, std::move(rule));
}

Tween ObjectTweens::Resize(SceneObject& object, Vec2 sizeDelta, float duration) {
    SceneObject* o = &object;
    return Make<Vec2>(
        object, [o] { return o->Rect().SizeDelta(); }, [o](Vec2 v) { o->Rect().SetSizeDelta(v); }, sizeDelta,
        duration);
}

Tween ObjectTweens::ShakeRotation(SceneObject& object, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    SceneObject* o = &object;
    auto core = std::make_shared<detail::ShakeTweenCore>(
        [o] {
            // The shake core works on Vec2, so the angle travels in x; y is a filler that the
            // setter ignores.
            return Vec2{o->Rect().LocalRotation(), 0.f};
        },
        [o](Vec2 v) { o->Rect().SetLocalRotation(v.x); }, duration, Vec2{strength, strength}, vibrato,
        randomness, fadeOut);
    return Bind(Tween::Launch(std::move(core)), object);
}

// Strength is given per axis, and each step writes both coordinates, so a move of the same
// anchored position running alongside would compete with it.
Tween ObjectTweens::ShakeAnchored(SceneObject& object, float duration, Vec2 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    SceneObject* o = &object;
    auto core = std::make_shared<detail::ShakeTweenCore>([o] { return o->Rect().AnchoredPosition(); },
                                                         [o](Vec2 v) { o->Rect().SetAnchoredPosition(v); },
                                                         duration, strength, vibrato, randomness, fadeOut);
    return Bind(Tween::Launch(std::move(core)), object);
}

}  // namespace engine
