// Platform SDK start-up; see SDK_Init.h.
#include "game/platform/SDK_Init.h"

#include "game/platform/VeltrixSDK.h"

void SDK_Init::SDKInit(engine::Canvas* canvas) {
    if (VeltrixSDK* sdk = VeltrixSDK::Instance())
        sdk->Init(canvas, IAPTYPE::Dravo, true);
}
