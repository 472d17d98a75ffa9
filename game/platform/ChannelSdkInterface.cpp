// The channel SDK in use; see ChannelSdkInterface.h.
#include "game/platform/ChannelSdkInterface.h"

namespace {
std::unique_ptr<ChannelSdkInterface>& Slot() {
    static std::unique_ptr<ChannelSdkInterface> sdk;
    return sdk;
}
}  // namespace

ChannelSdkInterface* ChannelSdkInterface::Current() {
    return Slot().get();
}

void ChannelSdkInterface::Install(std::unique_ptr<ChannelSdkInterface> sdk) {
    Slot() = std::move(sdk);
}
