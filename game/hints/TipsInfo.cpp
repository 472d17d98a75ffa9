// See TipsInfo.h.
#include "game/hints/TipsInfo.h"

#include "game/data/SaveText.h"
#include "game/platform/VeltrixSDK.h"

// Picks a hint's price by purchase type and reads its chapter from its ID.
int TipsInfo::Gold() const {
    return VeltrixSDK::SdkType() == IAPTYPE::Free ? UseGold_Free : UseGold;
}

int TipsInfo::GetMissionId() const {
    return MissionIdOf(ID);
}

int TipsInfo::MissionIdOf(const std::string& id) {
    // "3_12" gives "3"; without "_" the whole ID is parsed.
    const std::string first = id.substr(0, id.find('_'));
    return SaveText::ParseInt(first).value_or(0);
}
