// See GoldLedger.h.
#include "game/core/GoldLedger.h"

#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"

namespace {
// The balance is stored before the notification goes out, because subscribers run inside this call
// and may read it straight away.
void Set(int gold) {
    GameDataManager::SetGold(gold);
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
}
}  // namespace

int GoldLedger::Balance() {
    const int gold = GameDataManager::Gold();
    return gold < 0 ? 0 : gold;
}

int GoldLedger::Credit(int amount) {
    if (amount < 0) {
        engine::Log::Error("gold credit of " + std::to_string(amount) + " refused: negative");
        return 0;
    }
    const int gold = Balance();
    // Subtracting from the maximum avoids the overflow that gold + amount could cause. With 5 left
    // below the maximum, a credit of 8 adds 5, logs 3 and returns 5.
    const int room = std::numeric_limits<int>::max() - gold;
    const int added = amount > room ? room : amount;
    if (added < amount)
        engine::Log::Warning("gold at its largest balance; " + std::to_string(amount - added) + " not added");
    Set(gold + added);
    return added;
}

bool GoldLedger::Spend(int price) {
    const int gold = Balance();
    // A negative price would raise the balance, so it is refused.
    if (price < 0 || gold < price)
        return false;
    Set(gold - price);
    return true;
}
