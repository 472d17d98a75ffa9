// Developer aid for the tutorial overlay (template "GuidePreview"): when started, runs two click
// steps on the template's own guide: "Guide1" over the first target, then "Guide2" over the
// second, logging "GuidePreview: <step> done" as each completes. Nothing in play uses it.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Guide;

class GuidePreview : public engine::Component {
    KEYHOLE_COMPONENT(GuidePreview)

public:
    engine::Ref<engine::Component> m_Guide;  // the template's Guide
    engine::Ref<engine::SceneObject> m_FirstTarget;
    engine::Ref<engine::SceneObject> m_SecondTarget;
    float m_Radius = 60.f;

protected:
    void OnStart() override;

private:
    void Step(const std::string& name, engine::SceneObject* target, const std::string& next,
              engine::SceneObject* nextTarget);
};
