// The picture lists shared by the item steps (GetOrSetItem, GetSetItem) and the two scene
// changes they make: the forward change (what the step reveals) and its reverse (a two-way
// slot going back). Abstract; the kinds decide when each change runs. Fades are Extension's.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/OperationBase.h"

class ImageOperation : public OperationBase {
    KEYHOLE_COMPONENT(ImageOperation)

public:
    using Images = std::vector<engine::Ref<engine::Image>>;

    Images m_HideImages;          // fade out
    Images m_RayCastFalseImages;  // stop receiving clicks
    Images m_ShowImages;          // fade in
    Images m_RayCastTrueImages;   // start receiving clicks
    Images m_InVisiableImages;    // transparent at once
    Images m_VisiableImages;      // opaque at once

protected:
    void ForwardChange(const std::string& hook);  // fades, then calls `hook` on the chapter
    void ReverseChange(const std::string& hook);
    void ForwardEndState();  // the forward change's end at once; no hook
};
