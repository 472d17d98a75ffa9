// One entry of a restore stage's lock list: a scene image whose click reception and colour
// are set when the stage is restored (a cover that blocks or passes clicks once a step is done).
// A plain record set in the chapter's template; an unset image is skipped.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

struct ChapterLock {
    engine::Ref<engine::Image> m_Trigger;
    bool m_RayCast = false;
    engine::Color m_Color{1.f, 1.f, 1.f, 0.f};

    void Init();  // clicks per m_RayCast, colour per m_Color
};
