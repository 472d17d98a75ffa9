// The selection colours the tile and swap locks share.
#pragma once

#include "engine/scene/Math.h"

struct LockColors {
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
    static constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
};
