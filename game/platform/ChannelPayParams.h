// A payment request to the channel SDK, filled field by field by ChannelSdkRegister::OnPayClick.
#pragma once

#include <string>

struct ChannelPayParams {
    std::string productName;
    std::string productDesc;
    std::string productId;  // the product number as decimal text
    int price = 0;          // yuan
    int coinNum = 0;
    int buyNum = 1;
    std::string serverId;
    std::string serverName;
    std::string roleId;
    std::string roleName;
    int roleLevel = 0;
    std::string payNotifyUrl;
    std::string vip;
};
