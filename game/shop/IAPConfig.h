// The products table: the text asset "VeltrixSdk/IAPConfig" of the built-in resources,
// {"iAPConfig": [IAPItem, ...]}. Parsing never throws; a damaged table gives no products.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/IAPResult.h"
#include "game/platform/IAPItem.h"
#include "game/platform/IAPTYPE.h"

struct IAPConfig {
    static constexpr const char* kResourceName = "VeltrixSdk/IAPConfig";

    std::vector<IAPItem> iAPConfig;

    static std::optional<IAPConfig> Parse(const std::string& json);  // none when damaged
    static const IAPConfig* Shipped();  // the built-in table, read once; none (logged) when bad

    const IAPItem* Find(int ID) const;
    // Gold of a product under a purchase type: BuyNum with GoogleAndIos, CN_BuyNum otherwise;
    // -1 for a number the table lacks.
    int BuyNumFor(int ID, IAPTYPE type) const;
    IAPResult ResultFor(int ID, IAPTYPE type) const { return {ID, BuyNumFor(ID, type)}; }
};
