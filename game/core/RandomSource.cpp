// See RandomSource.h.
#include "game/core/RandomSource.h"

#include <chrono>
#include <utility>

// The engine is built and clock-seeded on first use; a SetSeed before any draw replaces that seed.
std::mt19937& RandomSource::Engine() {
    static std::mt19937 engine(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void RandomSource::SetSeed(std::uint32_t seed) {
    Engine().seed(seed);
}

int RandomSource::Range(int min, int max) {
    // The distribution requires min <= max, so Range(5, 2) draws from 2 to 5.
    if (max < min)
        std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(Engine());
}
