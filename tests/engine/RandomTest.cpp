/*
 * Pins down the shared random generator: integer ranges leave out their top, float ranges include
 * both ends, and one seed replays the same draws. The generator is global, so the tests that draw
 * from it seed it first. A last test checks that a captured log message with line feeds counts as
 * one entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace medley {
namespace {

TEST(RandomTest, IntRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    Random::Seed(1);
    std::set<int> ints;
    // Each of the four values is missed by all 2000 draws with a chance of 0.75^2000, so the set
    // is complete.
    for (int i = 0; i < 2000; ++i) ints.insert(Random::Range(0, 4));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its bottom";
    EXPECT_EQ(Random::Range(-3, -2), -3);

    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, FloatRangeCanReturnExactlyItsTop) {
    Random::Seed(7);
    bool top = false, bottom = false;
    // One step in 2^24 + 1 hits each end; draw enough to see both with near certainty.
    for (int i = 0; i < 80'000'000 && !(top && bottom); ++i) {
        const float f = Random::value();
        top |= f == 1.0f;
        bottom |= f == 0.0f;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

TEST(RandomTest, ASeedReplaysTheSameDrawsAndAClockSeedIsLogged) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Range(0.0f, 10.0f);
    Random::Seed(42);
    // Draws are repeated in the same order as above, because each one moves the generator on.
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), b);

    LogCapture log;
    const auto seed = Random::SeedFromClock();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0], "Random seed " + std::to_string(seed));
}

TEST(LogTest, AnEntryWithLineFeedsStaysOneEntry) {
    LogCapture log;
    Log::Debug("Load failed: NoFill\nRetrying in 2s...");
    Log::Debug("second");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0], "Load failed: NoFill\nRetrying in 2s...");
}

}  // namespace
}  // namespace medley
