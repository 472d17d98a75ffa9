// The first-install grant and the daily reset; see DailyReset.h.
#include "game/core/DailyReset.h"

#include "game/core/LocalClock.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"

void DailyReset::Run() {
    GameDataManager::ServerBackInfo = true;
    const LocalNow now = LocalClock::Now();
    GameDataManager::ServerTime = now.serverTime;

    if (!GameDataManager::GetSetttingData("SaveInstallTime", false)) {
        GameDataManager::SaveSetting("InstallTime", SaveText::FromInt(GameDataManager::ServerTime));
        GameDataManager::SaveSetting("SaveInstallTime", "1");
        GameDataManager::SetGold(3);
    }

    GameDataManager::IsShowAd = true;

    // Each part is compared on its own, as the stamp always was: a clock set back within the
    // year keeps the counters, one set back into an earlier year with a later month resets them.
    const YesterdayTime stored =
        SaveText::ParseYesterdayTime(GameDataManager::GetSetttingData("YesterdayTime", "0#0#0"));
    const LocalDay today = now.day;
    if (stored.year >= today.year && stored.month >= today.month && stored.dayOfYear >= today.dayOfYear)
        return;
    GameDataManager::SetMissionShowAdCount(8);
    GameDataManager::SetUnLockMitiAdCount(5);
    GameDataManager::SetAdCount(0);
    GameDataManager::SaveSetting("YesterdayTime",
                                 SaveText::FormatYesterdayTime({today.year, today.month, today.dayOfYear}));
}
