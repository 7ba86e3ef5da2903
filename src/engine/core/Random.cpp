/*
 * Every draw, for whole numbers and floats alike, goes through one counted step on a single
 * Mersenne Twister, so the seed and the draw count together fix its position. Seeding restarts
 * both. Rejected draws count too, so one call can raise the count by more than one.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"

namespace medley {

std::uint32_t Random::seed_ = 5489u;
std::uint64_t Random::draws_ = 0;

std::mt19937& Random::Engine() {
    static std::mt19937 engine(seed_);
    return engine;
}

std::uint32_t Random::Draw() {
    ++draws_;
    return Engine()();
}

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    draws_ = 0;
    Engine().seed(seed);
}

std::uint32_t Random::SeedFromClock(std::uint32_t below) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    if (below > 0) seed %= below;
    Seed(seed);
    Log::Debug("Random seed " + std::to_string(seed));
    return seed;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, since b - a can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    // For a span of 3, 2^32 % 3 is 1, so only r = 4294967295 is drawn again.
    do r = Draw(); while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
    // 2^24 + 1 evenly spaced steps from 0 to 1 inclusive: both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uint32_t r;
    // The shift leaves 25 bits, so just under half the draws exceed kSteps and are repeated.
    do r = Draw() >> 7; while (r > kSteps);
    const float t = static_cast<float>(r) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

}  // namespace medley
