// Pointer dispatch; see EventSystem.h for the rules.
#include "engine/input/EventSystem.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Queues pointer samples and replays them in order as handler calls on scene objects. The feeding
// methods merely append; the callback registered with the scene drains the queue and passes each
// sample to the down, move or up step. Those steps share one record per pressed pointer: down
// creates it, move updates it and decides when a drag begins, up removes it and settles the click.
// Handlers run in the middle of a step and may change that shared state, so some records are
// looked up again afterwards.
RaycastFunction& DefaultRaycaster() {
    static RaycastFunction raycast;
    return raycast;
}
}  // namespace

EventSystem::EventSystem(Scene& scene) : m_Scene(scene), m_Raycast(DefaultRaycaster()) {
    m_System = scene.AddSystem(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    // The registered callback captures this, so it has to go before the object does.
    m_Scene.RemoveSystem(m_System);
}

EventSystem* EventSystem::Current() {
    Scene* scene = Scene::Current();
    return scene ? &Of(*scene) : nullptr;
}

void EventSystem::SetDefaultRaycaster(RaycastFunction raycast) {
    DefaultRaycaster() = std::move(raycast);
}

void EventSystem::PointerDown(int pointerId, Vec2 p) {
    m_Queue.push_back({SampleKind::Down, pointerId, p});
}
void EventSystem::PointerMove(int pointerId, Vec2 p) {
    m_Queue.push_back({SampleKind::Move, pointerId, p});
}
void EventSystem::PointerUp(int pointerId, Vec2 p) {
    m_Queue.push_back({SampleKind::Up, pointerId, p});
}

void EventSystem::Process() {
    // Handlers may feed more samples (overlays passing events on); they run in this pass.
    for (std::size_t i = 0; i < m_Queue.size(); ++i) {
        // A copy, because a handler that feeds another sample can make the vector reallocate.
        const Sample s = m_Queue[i];
        switch (s.kind) {
            case SampleKind::Down:
                HandleDown(s.pointerId, s.point);
                break;
            case SampleKind::Move:
                HandleMove(s.pointerId, s.point);
                break;
            case SampleKind::Up:
                HandleUp(s.pointerId, s.point);
                break;
        }
    }
    m_Queue.clear();
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 p) const {
    // Calling an empty std::function throws; without a raycast a press simply hits nothing.
    if (!m_Raycast)
        return {};
    return m_Raycast(p);
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

SceneObject* EventSystem::FrontHit(Vec2 p) const {
    const auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::HandleDown(int pointerId, Vec2 p) {
    if (m_Pointers.count(pointerId))
        HandleUp(pointerId, p);  // a lost release: finish the old gesture
    PointerEventData& e = m_Pointers[pointerId];
    e = PointerEventData{};
    e.pointerId = pointerId;
    e.position = e.pressPosition = p;
    // Counted before the handlers run and whatever was hit, so a press on empty space counts too.
    if (pointerId == -1 || pointerId == 0) {
        ++m_PrimaryPresses;
        m_LastPrimaryPress = p;
    }
    SceneObject* hit = FrontHit(p);
    e.pointerCurrentRaycast = hit;
    e.rawPointerPress = hit;
    e.eligibleForClick = true;

    // Kept apart from pointerPress: if a child handles only down and its parent handles click, the
    // child gets the release and the parent the click.
    SceneObject* clickTarget = FindHandlerObject<PointerClickHandler>(hit);
    m_ClickTargets[pointerId] = clickTarget;
    SceneObject* pressed =
        ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    if (!m_Pointers.count(pointerId))
        return;  // a handler ended the gesture
    PointerEventData& live = m_Pointers[pointerId];
    live.pointerPress = pressed ? pressed : clickTarget;
    live.clickCount = 1;
    SceneObject* drag = FindHandlerObject<DragHandler>(hit);
    live.pointerDrag = drag;
    // The live record is passed so that a cleared useDragThreshold reaches HandleMove.
    if (drag)
        Execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(live); });
}

void EventSystem::HandleMove(int pointerId, Vec2 p) {
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end())
        return;  // hovering is not an event here
    PointerEventData& e = it->second;
    e.delta = p - e.position;
    e.position = p;
    e.pointerCurrentRaycast = FrontHit(p);

    // Measured from the press, not along the path: with the default 5, a move from (0,0) to (3,4)
    // just passes.
    const bool pastThreshold = !e.useDragThreshold || Vec2::Distance(p, e.pressPosition) >= m_DragThreshold;
    if (pastThreshold && (e.delta.x != 0.f || e.delta.y != 0.f || !e.useDragThreshold)) {
        // Past the threshold the click is lost even with nothing to drag; with the threshold off
        // it survives if the pressed object is also the dragged one.
        if (e.useDragThreshold || e.pointerPress != e.pointerDrag.Get())
            e.eligibleForClick = false;
        if (!e.dragging && e.pointerDrag) {
            e.dragging = true;
            if (e.pointerPress && e.pointerPress != e.pointerDrag.Get()) {
                // Another object takes the gesture: the pressed one is released without a click.
                Execute<PointerUpHandler>(e.pointerPress.Get(),
                                          [&](PointerUpHandler& h) { h.OnPointerUp(e); });
                // Cleared so that HandleUp does not send a second OnPointerUp.
                e.pointerPress.Reset();
                e.rawPointerPress.Reset();
            }
            Execute<BeginDragHandler>(e.pointerDrag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        }
    }
    if (e.dragging && e.pointerDrag)
        Execute<DragHandler>(e.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandleUp(int pointerId, Vec2 p) {
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end())
        return;
    // A release elsewhere counts as a move first, so it can still start a drag or cancel the
    // click.
    if (p.x != it->second.position.x || p.y != it->second.position.y)
        HandleMove(pointerId, p);
    it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end())
        return;
    PointerEventData e = it->second;  // handlers may start a new gesture on this pointer
    // Removed before the release handlers run, so IsPointerDown is already false inside them.
    m_Pointers.erase(it);
    Ref<SceneObject> clickTarget = m_ClickTargets[pointerId];
    m_ClickTargets.erase(pointerId);
    e.delta = {};
    SceneObject* hit = FrontHit(p);
    e.pointerCurrentRaycast = hit;

    if (e.pointerPress)
        Execute<PointerUpHandler>(e.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Compares click handlers, not raw hits: pressing a button's label and releasing on its icon
    // climbs to the same button and still clicks.
    if (e.eligibleForClick && clickTarget &&
        FindHandlerObject<PointerClickHandler>(hit) == clickTarget.Get()) {
        Execute<PointerClickHandler>(clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging && e.pointerDrag)
        Execute<EndDragHandler>(e.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine
