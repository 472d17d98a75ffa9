// Component enabling and update registration; see Component.h for the lifecycle.
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

// Keeps a component's enabled state and its entry in the scene's update list in step. m_UpdateSlot
// is -1 when there is no entry; the destructor drops a leftover one, since the list holds raw
// pointers.
Component::~Component() {
    if (m_UpdateSlot >= 0 && m_Owner && m_Owner->GetScene())
        m_Owner->GetScene()->UnregisterUpdate(this);
}

RectTransform& Component::Rect() const {
    return m_Owner->Rect();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (m_Owner)
        m_Owner->RefreshLifecycle();
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && !m_Destroying && m_Owner && m_Owner->ActiveInHierarchy();
}

void Component::SetWantsUpdate(bool wants) {
    m_WantsUpdate = wants;
    // A constructor call finds no owner yet, so only the flag is stored.
    Scene* scene = m_Owner ? m_Owner->GetScene() : nullptr;
    if (!scene)
        return;
    if (wants && m_LiveEnabled && m_UpdateSlot < 0)
        scene->RegisterUpdate(this);
    if (!wants && m_UpdateSlot >= 0)
        scene->UnregisterUpdate(this);
}

bool Component::EndLive() {
    if (!m_LiveEnabled)
        return false;
    // Cleared before OnDisable, so a nested call returns false instead of running the hook twice.
    m_LiveEnabled = false;
    Scene* scene = m_Owner ? m_Owner->GetScene() : nullptr;
    if (m_UpdateSlot >= 0 && scene)
        scene->UnregisterUpdate(this);
    OnDisable();
    return true;
}

}  // namespace engine
