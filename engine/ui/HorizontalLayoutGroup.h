// Children in a row, left to right; see LinearLayoutGroup.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
    KEYHOLE_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
