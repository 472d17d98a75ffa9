// The platform SDKs' start-up at launch: the publisher SDK with the root canvas and the
// purchase type Dravo. The analytics layer starts right after it (GameManager::Init).
#pragma once

namespace engine {
class Canvas;
}

class SDK_Init {
public:
    static void SDKInit(engine::Canvas* canvas);
};
