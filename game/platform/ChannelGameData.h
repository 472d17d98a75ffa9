// Role data submitted to the channel SDK: type 3 a few seconds after start, type 5 on exit.
#pragma once

#include <string>

struct ChannelGameData {
    int dataType = 0;
    std::string roleID;
    std::string roleName;
    std::string roleLevel;
    int serverID = 0;
    std::string serverName;
    int moneyNum = 0;
    std::string roleCreateTime;
    std::string roleLevelUpTime;
};
