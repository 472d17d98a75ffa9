// The running scene: owns the root objects and runs one frame at a time.
// Frame order: time advances; input systems; pending OnStart calls; OnUpdate of
// every updating component; update systems (routines, tweens, polling); late
// systems (layout, drawing); then deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneService.h"

namespace engine {

enum class FramePhase { Input, Update, Late };

class Scene {
public:
    Scene();   // becomes Scene::Current(); resets Time
    ~Scene();  // destroys every object, with callbacks
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current() { return s_Current; }

    // ---- objects ----
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
    SceneObject* CreateRoot(std::string name);
    std::size_t RootCount() const { return m_Roots.size(); }
    SceneObject* Root(std::size_t index) const { return m_Roots[index].get(); }
    SceneObject* Find(std::string_view path) const;  // first segment names a root

    // ---- frames ----
    void Frame(float realDelta);  // one whole frame
    using SystemId = std::uint64_t;
    SystemId AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(SystemId id);
    void BroadcastApplicationPause(bool paused);

    // ---- services (created on first use, freed after every object) ----
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;
    void Watch(Component& component);  // its services hear OnComponentStopped

    // ---- used by SceneObject ----
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    void QueueStart(Component* component);
    void RegisterUpdate(Component* component);
    void UnregisterUpdate(Component* component);
    void EraseRoot(SceneObject* root);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);
    int RootIndex(const SceneObject* root) const;
    void MoveRoot(const SceneObject* root, int index);
    void FlushDestroyed();  // the end-of-frame step; tests may call it directly
    void NotifyStopped(Component& component);

private:
    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> run;
    };
    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates();

    static inline Scene* s_Current = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
    std::vector<System> m_Systems;
    SystemId m_NextSystemId = 1;
    std::vector<Ref<Component>> m_PendingStarts;
    std::vector<Component*> m_Updates;  // null slots are compacted after each pass
    bool m_UpdatesDirty = false;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> m_Services;
};

template <class T>
T* Scene::FindService() const {
    for (const auto& [type, service] : m_Services) {
        if (type == std::type_index(typeid(T)))
            return static_cast<T*>(service.get());
    }
    return nullptr;
}

template <class T>
T& Scene::Service() {
    if (T* found = FindService<T>())
        return *found;
    auto made = std::make_unique<T>(*this);
    T* raw = made.get();
    m_Services.emplace_back(std::type_index(typeid(T)), std::move(made));
    return *raw;
}

}  // namespace engine
