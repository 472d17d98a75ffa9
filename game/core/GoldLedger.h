// The one place gold is added and spent: the setting "Gold" through the save store, so a change
// lands with the frame's whole step. Credits saturate at the largest balance, spending never
// goes below 0, and every change is announced as RefreshGlod so no screen shows an old balance.
#pragma once

class GoldLedger {
public:
    static int Balance();  // a damaged negative balance reads as 0

    // Adds `amount` (0 or more) and returns what was added: less only at the largest balance.
    static int Credit(int amount);
    // Takes `price` (0 or more); false, nothing changed, when the balance is short.
    static bool Spend(int price);
};
