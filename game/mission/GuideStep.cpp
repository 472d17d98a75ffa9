// See GuideStep.h.
#include "game/mission/GuideStep.h"

#include <algorithm>

// Tells whether a step name is listed, by exact match; an empty list matches nothing.
KEYHOLE_REGISTER(GuideStep) {
    type.Field("StepID", &GuideStep::StepID);
}

bool GuideStep::IsHaveStep(const std::string& id) const {
    return std::find(StepID.begin(), StepID.end(), id) != StepID.end();
}
