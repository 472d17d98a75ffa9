// A scene stepped in exact 1/60 s frames, with a few objects to tween.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace tween_test {

constexpr float kFrame = 1.f / 60.f;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Steps until `done` holds; returns the frame it first held on (or -1 after `limit` frames).
    template <class Fn>
    int FramesUntil(Fn&& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            scene.Frame(kFrame);
            if (done())
                return i;
        }
        return -1;
    }
    engine::SceneObject& Object(const char* name) { return *scene.CreateRoot(name); }

    engine::Scene scene;
};

}  // namespace tween_test
