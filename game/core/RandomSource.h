// The game's one source of random choices (scene timings and the like). Seeded from the clock
// at start-up; tests set the seed so a run is repeatable. Main thread only.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    static void SetSeed(std::uint32_t seed);
    static int Range(int min, int max);  // a whole number from min to max, both included

private:
    static std::mt19937& Engine();
};
