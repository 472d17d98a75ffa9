// A further full view of a chapter (another room) that opens over the base view through the
// mission manager's panel stack; opening activates it, closing deactivates it. Its place in the
// chapter's tree decides what it covers. Analytics and advertising come from later layers (seams).
#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/data/ChapterTable.h"

class PanelBase : public engine::Component {
    KEYHOLE_COMPONENT(PanelBase)

public:
    PanelBase();

    // ---- in slot order ----
    virtual void Btn_Open();  // button action: MissionManager.OpenPanel(this)
    virtual void Init();      // nothing
    virtual void Open();
    virtual void Close();

    // The analytics level of a panel first shown during chapter `lastMission` (the chapter
    // table's PanelMilestones); 0 = none.
    static int UserLevelFor(int lastMission, const std::string& panelName);
    static int MilestoneLevel(const std::vector<ChapterMilestone>& milestones, const std::string& name);

    std::vector<bool> m_IsDrakOpenClose;  // [0]: open and close behind the black fade; [1] unused
};
