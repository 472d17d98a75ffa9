// See PopBase.h.
#include "game/mission/PopBase.h"

#include "engine/scene/SceneObject.h"
#include "game/data/ChapterTable.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/PanelBase.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/AdManager.h"
#include "game/shop/GameAnalysis.h"

// Shows and hides a popup and does the work that goes with each. The button actions don't touch
// the view themselves: they go through the mission manager, so its popup list stays in step. Open
// also saves the seen flag and reports an analytics level, and Close ends with the ads.
KEYHOLE_REGISTER(PopBase) {
    type.Field("m_ShowFg", &PopBase::m_ShowFg);
    type.Method("Btn_Open", &PopBase::Btn_Open);
    type.Method("Btn_Close", &PopBase::Btn_Close);
}

void PopBase::Init(const std::vector<std::string>&) {}

void PopBase::Btn_Open() {
    if (MissionManager* missions = MissionManager::Instance())
        missions->OpenPop(this);
}

void PopBase::Btn_Close() {
    if (MissionManager* missions = MissionManager::Instance())
        missions->ClosePop();
}

void PopBase::Open() {
    Owner().SetAsLastSibling();
    Owner().SetActive(true);
    const std::string& name = Owner().Name();
    if (!GameDataManager::GetOpreationData(name))
        GameDataManager::SaveOperationData(name);
    // The chapter table's PopMilestones of the chapter last entered.
    if (const ChapterRow* row = ChapterTable::Find(GameDataManager::LastMission())) {
        // The level is looked up by the object's name; 0 means the popup is no milestone, and
        // nothing is reported.
        const int level = PanelBase::MilestoneLevel(row->PopMilestones, name);
        if (level > 0)
            GameAnalysis::SetUserLevel(level);
    }
    if (AdManager* ads = AdManager::Instance)
        ads->ShowBannerAd(false);
}

void PopBase::Close() {
    Owner().SetActive(false);
    // The view is hidden by now, so a missing ad manager skips only the advertising.
    AdManager* ads = AdManager::Instance;
    if (!ads)
        return;
    if (VeltrixSDK::SdkType() == IAPTYPE::GoogleAndIos)
        ads->ShowInterstitialAd_WaitTime(false);
    ads->HideBannerAd();
}
