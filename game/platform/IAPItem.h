// One product of the products table "VeltrixSdk/IAPConfig" (a built-in resource). A plain
// record; IAPConfig reads the table.
#pragma once

#include <string>

struct IAPItem {
    int ID = 0;               // 1 the gift pack, 2 the time-limited promotion, others gold packs
    std::string Product_ID;   // store identifier with GoogleAndIos only
    int BuyNum = 0;           // gold with GoogleAndIos; also the coin count sent to the channel SDK
    std::string Describe;     // product text with GoogleAndIos
    std::string Price;        // display price with GoogleAndIos
    int ProductType = 1;      // not used
    int CN_Price = 0;         // yuan, every other type
    int CN_BuyNum = 0;        // gold, every other type; 0 = the remove-ads product
    std::string CN_Describe;  // name and description sent to the channel SDK
};
