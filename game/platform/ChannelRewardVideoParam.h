// A rewarded-video request to the channel SDK and, with `success`, its answer.
#pragma once

struct ChannelRewardVideoParam {
    int itemId = 1;
    int itemCount = 1;
    bool success = false;  // set in the answer
};
