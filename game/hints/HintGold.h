// Gold spent or credited by the hint and skip screens: the setting "Gold" through the save store,
// and every change announced as RefreshGlod so that no screen shows an old balance.
#pragma once

#include <functional>
#include <string>

class HintGold {
public:
    // Analytics' OnPurchase(item, count, price); logged always, passed on once analytics sets it.
    static inline std::function<void(const std::string& item, int count, int price)> OnPurchase;
    static void ReportPurchase(const std::string& item, int price);

    static int Balance();
    static bool Spend(int price);  // false, nothing changed, for a negative price or too little gold
    static void Credit(int amount);
};
