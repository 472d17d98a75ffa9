// The lock gallery: one small lock of each code kind on one screen, for screenshots and script
// tests (keyhole --headless --template LockGallery). Shown without the game, it initialises its
// locks itself and keeps their opened flags in a save file of its own, never in a chapter's.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class LockGallery : public engine::Component {
    KEYHOLE_COMPONENT(LockGallery)

public:
    static constexpr const char* kSaveName = "LockGallery";

protected:
    void OnStart() override;  // the gallery's save, then Init on every lock below
};
