// Shake offsets and their playback.
#include "engine/tween/ShakeTweenCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine::detail {

namespace {
// Builds a path of offsets that swings from side to side around a start value, then plays it by
// blending between neighbouring points. Startup reads the start value and fills m_Points, so it
// has to run before Render. Seeds come from one shared state with a fixed first value, so a
// shake's path depends on how many shakes started before it.
std::uint32_t NextSeed() {
    static std::uint32_t s_Seed = 0x5eed1234u;
    s_Seed = s_Seed * 1664525u + 1013904223u;
    return s_Seed;
}
}  // namespace

ShakeTweenCore::ShakeTweenCore(std::function<Vec2()> get, std::function<void(Vec2)> set, float seconds,
                               Vec2 strength, int vibrato, float randomness, bool fadeOut)
    : m_Get(std::move(get)),
      m_Set(std::move(set)),
      m_Strength(strength),
      m_Vibrato(std::max(1, vibrato)),
      m_Randomness(std::clamp(randomness, 0.f, 180.f)),
      m_FadeOut(fadeOut) {
    duration = seconds < 0.f ? 0.f : seconds;
    ease = Ease::Linear;
}

void ShakeTweenCore::Startup() {
    m_Start = m_Get();
    // With vibrato 10 over 0.5 seconds this gives 5 shakes: a zero point, 4 offsets and a closing
    // zero, so 5 segments. The minimum of 2 guarantees one real offset.
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<double>(m_Vibrato) * duration)));
    std::mt19937 random(NextSeed());
    std::uniform_real_distribution<float> spread(-m_Randomness, m_Randomness);
    constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
    m_Points.assign(1, Vec2{});
    float angle = std::uniform_real_distribution<float>(0.f, 360.f)(random);
    for (int k = 0; k < shakes - 1; ++k) {
        const float fade = m_FadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(shakes) : 1.f;
        m_Points.push_back(
            {m_Strength.x * fade * std::cos(angle * kDeg), m_Strength.y * fade * std::sin(angle * kDeg)});
        angle += 180.f + spread(random);
    }
    m_Points.push_back(Vec2{});
}

void ShakeTweenCore::Render(double local, bool forward, bool /*callbacks*/) {
    const float p =
        duration > 0.f ? EvaluateEase(ease, static_cast<float>(local / duration)) : (forward ? 1.f : 0.f);
    const float segments = static_cast<float>(m_Points.size() - 1);
    const float at = std::clamp(p, 0.f, 1.f) * segments;
    // At p = 1 the index would be the last point, which has no successor; the cap picks the last
    // segment with frac 1, landing on the zero offset.
    const std::size_t i = std::min(static_cast<std::size_t>(at), m_Points.size() - 2);
    const float frac = at - static_cast<float>(i);
    m_Set(m_Start + Vec2::Lerp(m_Points[i], m_Points[i + 1], frac));
}

}  // namespace engine::detail
