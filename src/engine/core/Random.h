#pragma once
#include <cstdint>
#include <random>

namespace medley {

// The one shared generator. Ranges map the raw engine output by hand (not through the standard
// distributions, whose results differ between standard libraries) so a seed replays the same run
// on every build.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Seeds from the clock (below `below` unless it is 0), logs the seed so the run can be
    // replayed, and returns it.
    static std::uint32_t SeedFromClock(std::uint32_t below = 0);
    static std::uint32_t seed() { return seed_; }
    // Numbers drawn since the last Seed: while none, seed() alone says what comes next.
    static std::uint64_t drawsSinceSeed() { return draws_; }

    // Uniform in [a, b); returns a when the range is empty.
    static int Range(int a, int b);
    // Uniform in [a, b], both ends included.
    static float Range(float a, float b);
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Engine();
    static std::uint32_t Draw();
    static std::uint32_t seed_;
    static std::uint64_t draws_;
};

}  // namespace medley
