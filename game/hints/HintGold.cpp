// See HintGold.h.
#include "game/hints/HintGold.h"

#include "game/core/GoldLedger.h"
#include "game/shop/GameAnalysis.h"

int HintGold::Balance() {
    return GoldLedger::Balance();
}

// The ledger's answer is passed straight on, so a caller must test it before handing over what the
// gold paid for.
bool HintGold::Spend(int price) {
    return GoldLedger::Spend(price);
}

void HintGold::Credit(int amount) {
    GoldLedger::Credit(amount);
}

void HintGold::ReportPurchase(const std::string& item, int price) {
    GameAnalysis::OnPurchase(item, 1, price);
}
