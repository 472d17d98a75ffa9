// See GuidePreview.h.
#include "game/mission/GuidePreview.h"

#include "engine/platform/Log.h"
#include "game/mission/Guide.h"

// Plays two tutorial steps in a row on a guide set in the template. OnStart prepares the guide and
// starts the first step, whose completion callback calls Step again for the second.
KEYHOLE_REGISTER(GuidePreview) {
    type.Field("m_Guide", &GuidePreview::m_Guide);
    type.Field("m_FirstTarget", &GuidePreview::m_FirstTarget);
    type.Field("m_SecondTarget", &GuidePreview::m_SecondTarget);
    type.Field("m_Radius", &GuidePreview::m_Radius);
}

void GuidePreview::OnStart() {
    auto* guide = dynamic_cast<Guide*>(m_Guide.Get());
    if (!guide) {
        engine::Log::Warning("GuidePreview: there is no guide to show");
        return;
    }
    // Needed before the first Step, since InitClick skips a step while the guide has no material.
    guide->Init();
    Step("Guide1", m_FirstTarget.Get(), "Guide2", m_SecondTarget.Get());
}

void GuidePreview::Step(const std::string& name, engine::SceneObject* target, const std::string& next,
                        engine::SceneObject* nextTarget) {
    auto* guide = dynamic_cast<Guide*>(m_Guide.Get());
    if (!guide || !target)
        return;
    // The hole is placed and tested in the guide's local space, so the target's world position is
    // converted first.
    const engine::Vec2 pos = guide->Rect().WorldToLocal(target->Rect().WorldPosition());
    // Looked up again only when the first step completes; if the object is gone by then, Step
    // returns at its null test.
    engine::Ref<engine::SceneObject> following(nextTarget);
    guide->InitClick(
        pos, m_Radius, name,
        [this, name, next, following] {
            engine::Log::Info("GuidePreview: " + name + " done");
            // The second call passes an empty next name, which ends the chain after two steps.
            if (!next.empty())
                Step(next, following.Get(), "", nullptr);
        },
        0);
}
