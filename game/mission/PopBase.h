// A close-up view shown in the UI root's popup frame, opened and closed through the mission
// manager's popup list. The first open records a seen flag named after the popup's object.
// Advertising and analytics come from later layers (seams; unset: nothing happens).
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class PopBase : public engine::Component {
    KEYHOLE_COMPONENT(PopBase)

public:
    // ---- in slot order ----
    virtual void Init(const std::vector<std::string>& paramters);  // nothing
    virtual void Btn_Open();   // button action: MissionManager.OpenPop(this)
    virtual void Btn_Close();  // button action: MissionManager.ClosePop()
    virtual void Open();
    virtual void Close();

    bool m_ShowFg = true;  // the popup frame shows while this popup is open
};
