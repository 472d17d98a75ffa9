// A one-way step: needs (and maybe uses up) the selected item, gives items, records itself as
// done, then changes the scene at once or after m_DelayStart game seconds, calling the chapter's
// "Pre" + name hook at the click and the name hook after the change. A step meant to happen once
// stops its own clicks through its lists; clicks while a delayed change is still pending are
// ignored, since those lists only apply once the change runs.
#pragma once

#include <vector>

#include "game/mission/ImageOperation.h"

class GetOrSetItem : public ImageOperation {
    KEYHOLE_COMPONENT(GetOrSetItem)

public:
    void Init() override;

    std::vector<std::string> m_GetItemName;  // put into the bag, in order
    float m_DelayStart = 0.f;                // seconds; 0 or less: none

protected:
    void Click() override;

private:
    bool m_ChangePending = false;  // a delayed scene change is waiting to run
};
