// Children stacked top to bottom; see LinearLayoutGroup.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
    KEYHOLE_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
