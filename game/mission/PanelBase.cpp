// See PanelBase.h.
#include "game/mission/PanelBase.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/AdManager.h"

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

int PanelBase::UserLevelFor(int lastMission, const std::string& panelName) {
    static const struct {
        int mission;
        const char* panel;
        int level;
    } kLevels[] = {
        {0, "Panel1Room2", 2},  {0, "Panel1Room3", 3},  {1, "Panel2Room", 5},
        {2, "Panel4Well", 8},   {2, "Panel4Garden", 9}, {3, "Panel3Beach", 11},
        {3, "Panel3House", 12}, {4, "Panel2", 14},      {4, "Panel3", 15},
    };
    for (const auto& row : kLevels) {
        if (row.mission == lastMission && panelName == row.panel)
            return row.level;
    }
    return 0;
}

void PanelBase::Open() {
    Owner().SetActive(true);
    const int level = UserLevelFor(GameDataManager::LastMission(), Owner().Name());
    if (level > 0 && SetUserLevel)
        SetUserLevel(level);
}

void PanelBase::Close() {
    Owner().SetActive(false);
    if (AdManager* ads = AdManager::Instance; ads && VeltrixSDK::SdkType() == IAPTYPE::GoogleAndIos)
        ads->ShowInterstitialAd_WaitTime(false);
}
