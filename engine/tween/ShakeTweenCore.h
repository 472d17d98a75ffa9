// A shake: the value jumps between random offsets around its start (fewer and smaller towards
// the end when fading out) and comes back to the start at the end. Offsets come from a seeded
// generator, so runs repeat exactly. Internal to the tween module.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class ShakeTweenCore final : public TweenCore {
public:
    // `vibrato`: shakes per second; `randomness`: 0..180 degrees of spread around the opposite of
    // the previous direction; a float value uses only the x parts.
    ShakeTweenCore(std::function<Vec2()> get, std::function<void(Vec2)> set, float seconds, Vec2 strength,
                   int vibrato, float randomness, bool fadeOut);

protected:
    void Startup() override;
    void Render(double local, bool forward, bool callbacks) override;

private:
    std::function<Vec2()> m_Get;
    std::function<void(Vec2)> m_Set;
    Vec2 m_Strength;
    int m_Vibrato;
    float m_Randomness;
    bool m_FadeOut;
    Vec2 m_Start;
    std::vector<Vec2> m_Points;  // offsets; first and last are zero
};

}  // namespace engine::detail
