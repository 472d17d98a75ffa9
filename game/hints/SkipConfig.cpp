// See SkipConfig.h.
#include "game/hints/SkipConfig.h"

#include "game/platform/VeltrixSDK.h"

// Scans the rows in table order on each call, picking the price column by purchase type.
int SkipConfig::GetGold(const std::string& ID) const {
    for (const SkipInfo& row : skipConfig) {
        if (row.ID == ID)
            return VeltrixSDK::SdkType() == IAPTYPE::Free ? row.UseGold_Free : row.UseGold;
    }
    return -1;
}
