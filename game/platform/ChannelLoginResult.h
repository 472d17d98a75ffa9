// The channel SDK's login answer. The token is the account's credential: never logged or saved.
#pragma once

#include <string>

struct ChannelLoginResult {
    bool isSuc = false;
    bool isSwitchAccount = false;
    std::string token;
};
