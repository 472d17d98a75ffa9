// Scene tree editing and lifecycle propagation; see SceneObject.h and Component.h.
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TakeOut.h"

namespace engine {

// Edits the scene tree and keeps component callbacks in step with it. A parent owns its children
// and an object owns its components through unique_ptr, while m_Parent and m_Scene are plain back
// pointers that each edit must update. Edits that can change whether components run first fix
// ownership, parent and scene, then call RefreshLifecycle, which compares the wanted state with
// each component's flags and fires the missing callbacks. Destruction inside a scene is handed to
// the scene's queue; outside one it happens at once.
SceneObject::SceneObject(std::string name) : m_Name(std::move(name)), m_Rect(*this) {}

// Left to the language, members would die in reverse order of declaration: m_Rect, then
// m_Components, then m_Children. Clearing by hand makes the subtree go first, while this object's
// components and rectangle still exist.
SceneObject::~SceneObject() {
    // Children go first so their references expire before the parent's.
    m_Children.clear();
    m_Components.clear();
}

// Prepends each ancestor's name while walking up, so b under a gives "a/b". The topmost object's
// own name is included, whereas Find starts below the object it is called on, so a full path
// cannot be passed back to the root's Find unchanged.
std::string SceneObject::Path() const {
    std::string path = m_Name;
    for (const SceneObject* p = m_Parent; p != nullptr; p = p->m_Parent) path = p->m_Name + "/" + path;
    return path;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
}

// The child must not be null. Parent and scene are set before RefreshLifecycle, because that call
// reads both to decide whether the new subtree is active.
SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->m_Parent = this;
    m_Children.push_back(std::move(child));
    raw->AttachTo(m_Scene);
    raw->RefreshLifecycle();
    return raw;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<SceneObject>(std::move(name)));
}

// The caller receives the ownership; dropping the result frees the object. Null comes back when
// there is neither a parent nor a scene, since someone else then owns it.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::unique_ptr<SceneObject> self;
    if (m_Parent) {
        self = TakeOut(m_Parent->m_Children, this);
        m_Parent = nullptr;
    } else if (m_Scene) {
        self = m_Scene->DetachRoot(this);
    }
    // Leaving the scene counts as going inactive for the components below.
    const bool wasActive = m_ActiveSelf;
    // With the flag down, ActiveInHierarchy is false for the whole subtree, so the refresh stops
    // every running component. The old value is restored afterwards, so the object comes back as
    // it was when it is added again.
    m_ActiveSelf = false;
    RefreshLifecycle();
    m_ActiveSelf = wasActive;
    // Must follow the refresh, which still needs m_Scene to report the stopped components.
    AttachTo(nullptr);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == m_Parent && (parent != nullptr || m_Scene != nullptr))
        return;
    // IsDescendantOf does not count the object itself, hence the separate test for parent == this.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(this)))
        return;  // would make a cycle
    // World values have to be read before the move, as they are compared with those under the new
    // parent.
    const Vec2 world = m_Rect.WorldPosition();
    const float worldRotation = m_Rect.WorldRotation();
    Scene* scene = parent ? parent->m_Scene : m_Scene;

    // Move the ownership without running disable/enable for a move within one scene.
    std::unique_ptr<SceneObject> self;
    if (m_Parent) {
        self = TakeOut(m_Parent->m_Children, this);
    } else if (m_Scene) {
        self = m_Scene->DetachRoot(this);
    } else {
        return;  // a detached object without an owner cannot be re-homed safely
    }
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(std::move(self));
    } else if (scene) {
        scene->AddRoot(std::move(self));
    }
    AttachTo(parent ? parent->m_Scene : scene);
    if (keepWorldPosition) {
        // Corrects the local angle by the change in world angle. With 30 local and 30 world
        // before, and 50 read under the new parent, it becomes 30 + 30 - 50 = 10.
        m_Rect.SetLocalRotation(m_Rect.LocalRotation() + worldRotation - m_Rect.WorldRotation());
        m_Rect.SetWorldPosition(world);
    }
    // Runs only once the object is in its new place, so a move between two active parents in one
    // scene fires no callbacks, while a move under an inactive parent disables the components.
    RefreshLifecycle();
}

int SceneObject::SiblingIndex() const {
    if (!m_Parent)
        return m_Scene ? m_Scene->RootIndex(this) : 0;
    const auto& s = m_Parent->m_Children;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, clamped to the list. Moving A to 2 in A, B, C, D erases it
// first, leaving B, C, D, and inserts at 2, giving B, C, A, D.
void SceneObject::SetSiblingIndex(int index) {
    if (!m_Parent) {
        if (m_Scene)
            m_Scene->MoveRoot(this, index);
        return;
    }
    auto& s = m_Parent->m_Children;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to)
        return;
    auto moving = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(moving));
}

void SceneObject::SetAsLastSibling() {
    // Any number past the end would do, since the clamp turns it into the last index.
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Empty segments and "." are skipped, so "a//b" equals "a/b", a leading slash does not jump to the
// root, and an empty path returns this object. ".." above the topmost object gives null. Among
// equal names the first child wins, with no return to a later one if the rest of the path fails.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            current = current->m_Parent;
            if (!current)
                return nullptr;
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& c : current->m_Children) {
            if (c->m_Name == segment && !c->m_Destroying) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& c : m_Children) {
        if (c->m_Name == name && !c->m_Destroying)
            return c.get();
        if (SceneObject* found = c->FindDescendant(name))
            return found;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = m_Parent; p != nullptr; p = p->m_Parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->m_Parent) {
        if (!o->m_ActiveSelf)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshLifecycle();
}

// The owner is set before the refresh because OnCreate may run inside it. On an inactive object,
// OnCreate waits until the object first becomes active.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_Owner = this;
    m_Components.push_back(std::move(component));
    RefreshLifecycle();
    return raw;
}

void SceneObject::DestroyComponent(Component* component) {
    if (!component || component->m_Owner != this || component->m_Destroying)
        return;
    if (m_Scene) {
        m_Scene->QueueDestroy(component);
        return;
    }
    EraseComponent(component);
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->m_Destroying)
        return;
    if (object->m_Scene) {
        object->m_Scene->QueueDestroy(object);
        return;
    }
    // Outside a scene nothing walks the tree, so freeing at once is safe.
    if (object->m_Parent)
        object->m_Parent->EraseChild(object);
}

// Changes pointers only; callers run RefreshLifecycle themselves when callbacks are due.
void SceneObject::AttachTo(Scene* scene) {
    m_Scene = scene;
    for (auto& c : m_Children) c->AttachTo(scene);
}

void SceneObject::RefreshLifecycle() {
    // Callbacks may add or remove components and children, so walk by index and re-check.
    const bool active = m_Scene != nullptr && ActiveInHierarchy() && !m_Destroying;
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (c->m_Destroying)
            continue;
        if (active && !c->m_Created) {
            // Set before the call: if OnCreate adds a component, this method runs again on the
            // same object and must not create c twice.
            c->m_Created = true;
            c->OnCreate();
            // OnCreate may have removed c, so its address is compared with the slot before c is
            // touched again.
            if (i >= m_Components.size() || m_Components[i].get() != c)
                continue;
        }
        const bool shouldRun = active && c->m_Enabled && c->m_Created;
        if (shouldRun && !c->m_LiveEnabled) {
            // Also raised before OnEnable, so a nested refresh does not enable the component a
            // second time.
            c->m_LiveEnabled = true;
            if (c->m_WantsUpdate)
                m_Scene->RegisterUpdate(c);
            if (!c->m_Started)
                m_Scene->QueueStart(c);
            c->OnEnable();
        } else if (!shouldRun && c->EndLive()) {
            if (m_Scene)
                m_Scene->NotifyStopped(*c);
        }
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshLifecycle();
}

// Marking the object first makes any refresh started by a callback see it as inactive. Components
// finish before the children, and OnDestroy runs only for those that had OnCreate.
void SceneObject::RunDestroyCallbacks() {
    m_Destroying = true;
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        c->EndLive();
        c->m_Destroying = true;
        if (m_Scene)
            m_Scene->NotifyStopped(*c);
        if (c->m_Created)
            c->OnDestroy();
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RunDestroyCallbacks();
}

// Freed after leaving the list, so its destructor never sees itself among its siblings.
void SceneObject::EraseChild(SceneObject* child) {
    TakeOut(m_Children, child).reset();
}

// A component that is not in the list yields an empty pointer, and reset does nothing.
void SceneObject::EraseComponent(Component* component) {
    TakeOut(m_Components, component).reset();
}

}  // namespace engine
