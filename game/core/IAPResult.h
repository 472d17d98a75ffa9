// The outcome of a purchase as the application credits it: the product number and the gold
// pieces it grants under the current purchase type. A plain record; the purchase layer builds
// it from the product table.
#pragma once

struct IAPResult {
    int ID = 0;      // product number
    int BuyNum = 0;  // gold to grant; 0 = the remove-ads product, below 0 = an error
};
