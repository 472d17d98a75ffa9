// A named node of the scene tree: ordered children (owned), components (owned),
// an active flag and the rectangle. References to it are engine::Ref<SceneObject>.
// The tree must not be edited by anyone but the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    // ---- identity ----
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::string Path() const;  // names from the scene root, joined with '/'
    Scene* GetScene() const { return m_Scene; }
    RectTransform& Rect() { return m_Rect; }
    const RectTransform& Rect() const { return m_Rect; }

    // ---- tree ----
    SceneObject* Parent() const { return m_Parent; }
    std::size_t ChildCount() const { return m_Children.size(); }
    SceneObject* Child(std::size_t index) const;
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);  // appended last; runs lifecycle if in a scene
    SceneObject* CreateChild(std::string name);
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);  // nullptr: becomes a scene root
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    SceneObject* Find(std::string_view path) const;  // relative, '/'-separated, inactive objects included
    SceneObject* FindDescendant(std::string_view name) const;  // depth-first by name
    bool IsDescendantOf(const SceneObject* ancestor) const;
    std::unique_ptr<SceneObject> DetachFromParent();  // for owners moving subtrees; lifecycle goes inactive

    // ---- activity ----
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component* ComponentAt(std::size_t index) const { return m_Components[index].get(); }
    void DestroyComponent(Component* component);  // deferred to the end of the frame

    // ---- destruction ----
    static void Destroy(SceneObject* object);  // deferred to the end of the frame; immediate outside a scene
    bool IsDestroying() const { return m_Destroying; }

private:
    friend class Scene;
    friend class Component;

    void AttachTo(Scene* scene);  // sets the scene pointer down the subtree
    void RefreshLifecycle();      // brings every component in line with the active state
    void RunDestroyCallbacks();   // OnDisable/OnDestroy down the subtree, before it is freed
    void EraseChild(SceneObject* child);
    void EraseComponent(Component* component);

    std::string m_Name;
    SceneObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    RectTransform m_Rect;
    bool m_ActiveSelf = true;
    bool m_Destroying = false;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : m_Components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
            return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : m_Children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return;
    for (const auto& c : m_Components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
            out.push_back(t);
    }
    for (const auto& child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->m_Parent) {
        if (T* t = o->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_Owner->GetComponent<T>();
}

}  // namespace engine
