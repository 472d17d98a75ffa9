// Key names of the payment request text sent to the platform SDK's "pay" call.
#pragma once

#include <string_view>

struct DravoSDKProtocolKeys {
    static constexpr std::string_view PRODUCT_ID = "productId";
    static constexpr std::string_view PRICE = "price";
    static constexpr std::string_view PRODUCT_NAME = "product_name";
    static constexpr std::string_view PRODUCT_DESC = "prodectDesc";  // the platform's own spelling
};
