// Gold spent or credited by the hint and skip screens, through the one ledger (GoldLedger),
// plus their analytics report.
#pragma once

#include <string>

class HintGold {
public:
    static void ReportPurchase(const std::string& item, int price);  // analytics' OnPurchase, count 1

    static int Balance();
    static bool Spend(int price);  // false, nothing changed, for a negative price or too little gold
    static void Credit(int amount);
};
