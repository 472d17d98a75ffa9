// One frame of the scene, deferred destruction and root bookkeeping; see Scene.h.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/TakeOut.h"
#include "engine/scene/Time.h"

namespace engine {

// Runs the scene frame by frame and owns its root objects, systems and services. Frame() fixes the
// order of work, while hooks and systems may add, stop or destroy things during a pass. The lists
// are built for that: removed systems and updates are blanked first and erased later, and
// destruction is queued until FlushDestroyed(). Queued starts and destructions are held as Refs,
// which turn empty if the target dies early.
Scene::Scene() {
    s_Current = this;
    Time::Reset();
}

Scene::~Scene() {
    // Callbacks run for all the roots before the first is freed, so an OnDestroy can still reach
    // objects under another root.
    for (auto& root : m_Roots) root->RunDestroyCallbacks();
    m_Roots.clear();
    // Services go last and newest first: later ones may use earlier ones.
    while (!m_Services.empty()) m_Services.pop_back();
    if (s_Current == this)
        s_Current = nullptr;
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->m_Parent = nullptr;
    // Listed before AttachTo and RefreshLifecycle, so code reached from either can already find
    // the root.
    m_Roots.push_back(std::move(object));
    raw->AttachTo(this);
    raw->RefreshLifecycle();
    return raw;
}

SceneObject* Scene::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

// "Canvas/Panel" picks the root "Canvas" and hands "Panel" to its own Find. The first live root
// with that name decides; a later namesake is not tried.
SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : m_Roots) {
        if (root->Name() == first && !root->IsDestroying()) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::Frame(float realDelta) {
    Time::BeginFrame(realDelta);
    RunSystems(FramePhase::Input);
    RunStarts();
    RunUpdates();
    RunSystems(FramePhase::Update);
    RunSystems(FramePhase::Late);
    // Last, so objects destroyed during this frame still exist while the late systems run.
    FlushDestroyed();
}

Scene::SystemId Scene::AddSystem(FramePhase phase, std::function<void()> system) {
    const SystemId id = m_NextSystemId++;
    m_Systems.push_back({id, phase, std::move(system)});
    return id;
}

void Scene::RemoveSystem(SystemId id) {
    for (auto& s : m_Systems) {
        if (s.id == id)
            s.run = nullptr;  // erased after the current pass
    }
}

void Scene::RunSystems(FramePhase phase) {
    // The size is read again each turn, so a system added for this phase during the pass still
    // runs in it.
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        if (m_Systems[i].phase != phase || !m_Systems[i].run)
            continue;
        auto run = m_Systems[i].run;  // the system may add or remove systems
        run();
    }
    std::erase_if(m_Systems, [](const System& s) { return !s.run; });
}

void Scene::BroadcastApplicationPause(bool paused) {
    std::vector<Ref<Component>> targets;
    std::vector<SceneObject*> stack;
    for (auto& r : m_Roots) stack.push_back(r.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) targets.emplace_back(o->ComponentAt(i));
        // Pushed last to first, so the first child is popped and visited first.
        for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
    // A handler may destroy or disable a later target, so each is checked again just before its
    // call.
    for (auto& t : targets) {
        if (Component* c = t.Get(); c && c->IsActiveAndEnabled())
            c->OnApplicationPause(paused);
    }
}

void Scene::QueueDestroy(SceneObject* object) {
    m_DestroyObjects.emplace_back(object);
    object->m_Destroying = true;
}

void Scene::QueueDestroy(Component* component) {
    m_DestroyComponents.emplace_back(component);
    // Goes before the destroying flag, so OnDisable still sees IsDestroying() as false. The
    // services are told last, once the component has stopped.
    component->EndLive();
    component->m_Destroying = true;
    NotifyStopped(*component);
}

void Scene::Watch(Component& component) {
    component.m_Watched = true;
}

// Only components marked by Watch() are reported, and then to every service, so a service must
// cope with components it does not know.
void Scene::NotifyStopped(Component& component) {
    if (!component.m_Watched)
        return;
    for (std::size_t i = 0; i < m_Services.size(); ++i) m_Services[i].second->OnComponentStopped(component);
}

void Scene::QueueStart(Component* component) {
    m_PendingStarts.emplace_back(component);
}

void Scene::RegisterUpdate(Component* component) {
    if (component->m_UpdateSlot >= 0)
        return;
    component->m_UpdateSlot = static_cast<std::ptrdiff_t>(m_Updates.size());
    m_Updates.push_back(component);
}

// Blanks the slot instead of erasing it, because RunUpdates may be walking the list and the other
// components' slots must stay valid.
void Scene::UnregisterUpdate(Component* component) {
    const std::ptrdiff_t slot = component->m_UpdateSlot;
    if (slot < 0 || slot >= static_cast<std::ptrdiff_t>(m_Updates.size()))
        return;
    m_Updates[static_cast<std::size_t>(slot)] = nullptr;
    component->m_UpdateSlot = -1;
    m_UpdatesDirty = true;
}

void Scene::RunStarts() {
    // Starting may enable more components; they start in the same pass.
    for (std::size_t i = 0; i < m_PendingStarts.size(); ++i) {
        Component* c = m_PendingStarts[i].Get();
        // An entry skipped here is also dropped by the clear below, so a component inactive at
        // this moment must be queued again to start.
        if (!c || c->m_Started || !c->IsActiveAndEnabled())
            continue;
        // Set before the call, so a duplicate entry in the queue cannot run OnStart twice.
        c->m_Started = true;
        c->OnStart();
    }
    m_PendingStarts.clear();
}

void Scene::RunUpdates() {
    // Components registered during the pass wait for the next frame.
    const std::size_t count = m_Updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Updates[i];
        // A component enabled after RunStarts is registered but not started, so it gets no
        // OnUpdate yet.
        if (c && c->m_Started)
            c->OnUpdate();
    }
    if (m_UpdatesDirty) {
        std::erase(m_Updates, nullptr);
        // Slots are positions, so they are renumbered after the gaps close: in [A, null, C], C
        // moves from 2 to 1.
        for (std::size_t i = 0; i < m_Updates.size(); ++i)
            m_Updates[i]->m_UpdateSlot = static_cast<std::ptrdiff_t>(i);
        m_UpdatesDirty = false;
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may queue more destruction; keep going until nothing is left.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        // Works on a local list, so destruction queued by a callback goes into the member list and
        // is taken by the next round of the outer loop.
        auto components = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            // A component whose OnCreate did not run gets no OnDestroy, but it is still erased.
            if (c->m_Created)
                c->OnDestroy();
            c->m_Owner->EraseComponent(c);
        }
        auto objects = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o)
                continue;  // already freed with an ancestor
            o->RunDestroyCallbacks();
            // The callbacks may have freed the object themselves, so the Ref is asked again before
            // o is used.
            if (!ref.Get())
                continue;
            if (SceneObject* parent = o->Parent()) {
                parent->EraseChild(o);
            } else {
                EraseRoot(o);
            }
        }
    }
    // Destruction can blank update slots after RunUpdates has compacted them, so the gaps are
    // closed here too.
    if (m_UpdatesDirty) {
        std::erase(m_Updates, nullptr);
        for (std::size_t i = 0; i < m_Updates.size(); ++i)
            m_Updates[i]->m_UpdateSlot = static_cast<std::ptrdiff_t>(i);
        m_UpdatesDirty = false;
    }
}

void Scene::EraseRoot(SceneObject* root) {
    auto doomed = DetachRoot(root);
    doomed.reset();
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    return TakeOut(m_Roots, root);
}

int Scene::RootIndex(const SceneObject* root) const {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        if (m_Roots[i].get() == root)
            return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, clamped to the list: moving A in [A, B, C] to 9 becomes 2, and
// inserting into [B, C] gives [B, C, A]. An unknown root changes nothing.
void Scene::MoveRoot(const SceneObject* root, int index) {
    const int from = RootIndex(root);
    if (from < 0)
        return;
    const int to = std::clamp(index, 0, static_cast<int>(m_Roots.size()) - 1);
    auto moving = std::move(m_Roots[from]);
    m_Roots.erase(m_Roots.begin() + from);
    m_Roots.insert(m_Roots.begin() + to, std::move(moving));
}

}  // namespace engine
