// Turns pointer presses, moves and releases (canvas units) into pointer events.
// Samples are queued and dispatched in the Input phase, in order. The raycast is injected:
// the app wires the UI raycast; tests pass their own. Rules: handlers are found up the parent
// chain from the front-most hit; a click fires on release over the element that took the press;
// moving past the drag threshold (or a drag by another object) cancels the click.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneService.h"

namespace engine {

using RaycastFunction = std::function<std::vector<SceneObject*>(Vec2 canvasPoint)>;

class EventSystem : public SceneService {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    static EventSystem& Of(Scene& scene) { return scene.Service<EventSystem>(); }
    static EventSystem* Current();  // of Scene::Current(), created on first use

    // ---- set-up ----
    void SetRaycaster(RaycastFunction raycast) { m_Raycast = std::move(raycast); }
    static void SetDefaultRaycaster(RaycastFunction raycast);  // for event systems made later
    void SetDragThreshold(float canvasUnits) { m_DragThreshold = canvasUnits; }
    float DragThreshold() const { return m_DragThreshold; }

    // ---- feeding (queued until Process) ----
    void PointerDown(int pointerId, Vec2 canvasPoint);
    void PointerMove(int pointerId, Vec2 canvasPoint);
    void PointerUp(int pointerId, Vec2 canvasPoint);
    void Process();  // the Input-phase system calls it; tests may call it directly

    // ---- queries ----
    std::vector<SceneObject*> RaycastAll(Vec2 canvasPoint) const;
    bool IsPointerDown(int pointerId) const { return m_Pointers.count(pointerId) != 0; }
    const PointerEventData* Pointer(int pointerId) const;
    // Presses of the primary pointer (mouse or first finger) so far, and where the last one was;
    // a press and release in one frame still counts once.
    unsigned long long PrimaryPressCount() const { return m_PrimaryPresses; }
    Vec2 LastPrimaryPress() const { return m_LastPrimaryPress; }

    // ---- dispatch helpers (also for overlays that pass events on) ----
    // The first object from `start` up the parent chain with an active handler H.
    template <class H>
    static SceneObject* FindHandlerObject(SceneObject* start);
    // Calls `call(H&)` on every active H of that object; returns it (or null).
    template <class H, class Fn>
    static SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& call);
    template <class H, class Fn>
    static bool Execute(SceneObject* target, Fn&& call);

private:
    enum class SampleKind { Down, Move, Up };
    struct Sample {
        SampleKind kind = SampleKind::Down;
        int pointerId = 0;
        Vec2 point;
    };
    void HandleDown(int pointerId, Vec2 point);
    void HandleMove(int pointerId, Vec2 point);
    void HandleUp(int pointerId, Vec2 point);
    SceneObject* FrontHit(Vec2 point) const;

    Scene& m_Scene;
    Scene::SystemId m_System = 0;
    RaycastFunction m_Raycast;
    float m_DragThreshold = 5.f;
    std::vector<Sample> m_Queue;
    std::map<int, PointerEventData> m_Pointers;  // pressed pointers only
    std::map<int, Ref<SceneObject>> m_ClickTargets;
    unsigned long long m_PrimaryPresses = 0;
    Vec2 m_LastPrimaryPress;
};

template <class H, class Fn>
bool EventSystem::Execute(SceneObject* target, Fn&& call) {
    if (!target)
        return false;
    Ref<SceneObject> guard(target);
    bool any = false;
    for (std::size_t i = 0; guard && i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (!c->IsActiveAndEnabled())
            continue;
        if (H* h = dynamic_cast<H*>(c)) {
            any = true;
            call(*h);
        }
    }
    return any;
}

template <class H>
SceneObject* EventSystem::FindHandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c))
                return o;
        }
    }
    return nullptr;
}

template <class H, class Fn>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, Fn&& call) {
    SceneObject* target = FindHandlerObject<H>(start);
    if (target)
        Execute<H>(target, std::forward<Fn>(call));
    return target;
}

}  // namespace engine
