// See HintGold.h.
#include "game/hints/HintGold.h"

#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/shop/GameAnalysis.h"

// Reads and changes the gold kept by GameDataManager, storing the new balance before sending
// RefreshGlod, so that listeners read the new amount.
int HintGold::Balance() {
    return GameDataManager::Gold();
}

bool HintGold::Spend(int price) {
    const int gold = GameDataManager::Gold();
    // A negative price would raise the balance; a price equal to the balance passes and leaves 0.
    if (price < 0 || gold < price)
        return false;
    GameDataManager::SetGold(gold - price);
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
    return true;
}

void HintGold::Credit(int amount) {
    GameDataManager::SetGold(GameDataManager::Gold() + amount);
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
}

void HintGold::ReportPurchase(const std::string& item, int price) {
    GameAnalysis::OnPurchase(item, 1, price);
}
