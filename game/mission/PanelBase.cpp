// See PanelBase.h.
#include "game/mission/PanelBase.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/data/ChapterTable.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/AdManager.h"
#include "game/shop/GameAnalysis.h"

// Shows and hides a panel, reporting progress and requesting adverts on the way. Btn_Open goes
// through MissionManager, which stacks the panel and later calls Open and Close, so calling those
// directly bypasses the stack.
KEYHOLE_REGISTER(PanelBase) {
    type.Field("m_IsDrakOpenClose", &PanelBase::m_IsDrakOpenClose);
    type.Method("Btn_Open", &PanelBase::Btn_Open);
}

PanelBase::PanelBase() : m_IsDrakOpenClose{false, false} {}

void PanelBase::Btn_Open() {
    if (MissionManager* missions = MissionManager::Instance())
        missions->OpenPanel(this);
}

void PanelBase::Init() {}

// Looks the panel's name up in the given chapter's milestones. An unknown chapter or name gives 0,
// which Open treats as nothing to report; if a name is listed twice, the first entry counts.
int PanelBase::UserLevelFor(int lastMission, const std::string& panelName) {
    const ChapterRow* row = ChapterTable::Find(lastMission);
    return row ? MilestoneLevel(row->PanelMilestones, panelName) : 0;
}

int PanelBase::MilestoneLevel(const std::vector<ChapterMilestone>& milestones, const std::string& name) {
    for (const ChapterMilestone& milestone : milestones) {
        if (milestone.Name == name)
            return milestone.Level;
    }
    return 0;
}

void PanelBase::Open() {
    Owner().SetActive(true);
    const int level = UserLevelFor(GameDataManager::LastMission(), Owner().Name());
    if (level > 0)
        GameAnalysis::SetUserLevel(level);
}

void PanelBase::Close() {
    Owner().SetActive(false);
    // Requested only for this SDK type, and after the panel is hidden.
    if (AdManager* ads = AdManager::Instance; ads && VeltrixSDK::SdkType() == IAPTYPE::GoogleAndIos)
        ads->ShowInterstitialAd_WaitTime(false);
}
