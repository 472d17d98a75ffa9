// See AppConst.h.
#include "game/core/AppConst.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

// Both named openers go through Open, which alone here hands an address to the platform layer.
void AppConst::OpenLike() {
    Open(LikeUrl);
}

void AppConst::OpenMoreGame() {
    engine::Log::Info(MoreGameUrl);
    Open(MoreGameUrl);
}

void AppConst::Open(const std::string& url) {
    engine::Platform::OpenURL(url);
}
