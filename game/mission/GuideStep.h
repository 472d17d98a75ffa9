// Marks a scene object that a tutorial step may let a press through to: the step names in StepID.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class GuideStep : public engine::Component {
    KEYHOLE_COMPONENT(GuideStep)

public:
    bool IsHaveStep(const std::string& id) const;

    std::vector<std::string> StepID;
};
