// Base of every behaviour attached to a scene object.
// Lifecycle (written down because game code relies on it), for a component on an object in a scene:
//   OnCreate   once, when the object is first active in the hierarchy (fields are already set)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   OnStart    once, at the start of the next frame after its first OnEnable, before any OnUpdate
//   OnUpdate   each frame while enabled and active, only if it asked for updates (per-frame work is opt-in)
//   OnDisable  each time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed, if OnCreate ran
// Activation walks objects parent first, then children in order; components in the order added.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class RectTransform;
class Scene;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    // ---- identity ----
    SceneObject& Owner() const { return *m_Owner; }
    bool IsAttached() const { return m_Owner != nullptr; }  // false until added to an object
    RectTransform& Rect() const;
    virtual std::string_view TypeName() const { return "Component"; }  // reflection overrides it

    // ---- enabling ----
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return m_Destroying; }

    // ---- siblings ----
    template <class T>
    T* GetComponent() const;

protected:
    // ---- lifecycle hooks ----
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    void SetWantsUpdate(bool wants);  // call in the constructor to receive OnUpdate

private:
    friend class SceneObject;
    friend class Scene;
    bool EndLive();  // leaves the update list, then OnDisable; false when it was not running

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_LiveEnabled = false;  // OnEnable ran and OnDisable has not
    bool m_WantsUpdate = false;
    bool m_Destroying = false;
    bool m_Watched = false;  // a scene service tracks work bound to this component
    std::ptrdiff_t m_UpdateSlot = -1;
};

}  // namespace engine

// Sibling look-ups need the full object; the template body lives in SceneObject.h.
#include "engine/scene/SceneObject.h"
