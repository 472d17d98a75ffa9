// The running scene: owns the root objects and runs one frame at a time.
// Frame order: time advances; input systems; pending OnStart calls; OnUpdate of
// every updating component; update systems (routines, tweens, polling); late
// systems (layout, drawing); then deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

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
};

}  // namespace engine
