/*
 * Compares PortableMath with the standard library over dense sweeps of inputs, accepting one unit
 * in the last place, then pins points whose results must be exact. The sine, cosine and Exp2
 * sweeps keep the worst distance seen and check it once at the end, so a failure reports the size
 * of the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace medley {
namespace {

// Units in the last place between two floats of one sign.
long Ulps(float a, float b) {
    // Floats of one sign are ordered like their bit patterns, so the difference of the two
    // integers counts the representable steps between them: 1.0f is 0x3F800000 and the next float
    // is 0x3F800001, one apart.
    return std::abs(static_cast<long>(std::bit_cast<std::int32_t>(a)) - std::bit_cast<std::int32_t>(b));
}

TEST(PortableMathTest, SinesCosinesAndPowersAgreeWithTheLibraryToOneLastPlace) {
    long worstSin = 0, worstCos = 0, worstExp = 0;
    for (float x = -40.0f; x <= 40.0f; x += 0.000731f) {
        // Near a zero both are tiny and their ulps tiny too: compare those by distance.
        const float s = std::sin(x), c = std::cos(x);
        if (std::fabs(s) > 1e-3f) worstSin = std::max(worstSin, Ulps(PortableMath::Sin(x), s));
        else ASSERT_NEAR(PortableMath::Sin(x), s, 1e-9f) << x;
        if (std::fabs(c) > 1e-3f) worstCos = std::max(worstCos, Ulps(PortableMath::Cos(x), c));
        else ASSERT_NEAR(PortableMath::Cos(x), c, 1e-9f) << x;
    }
    for (float x = -30.0f; x <= 30.0f; x += 0.000377f)
        worstExp = std::max(worstExp, Ulps(PortableMath::Exp2(x), std::exp2(x)));
    EXPECT_LE(worstSin, 1);
    EXPECT_LE(worstCos, 1);
    EXPECT_LE(worstExp, 1);
    for (float t = 0.0f; t <= 1.0f; t += 0.00123f)
        for (int n = 1; n <= 5; ++n) ASSERT_LE(Ulps(PortableMath::Pow(t, n), std::pow(t, static_cast<float>(n))), 1);
}

TEST(PortableMathTest, EasyPointsComeOutExactly) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    EXPECT_EQ(PortableMath::Sin(0.0f), 0.0f);
    EXPECT_EQ(PortableMath::Cos(0.0f), 1.0f);
    EXPECT_EQ(PortableMath::Sin(kHalfPi), 1.0f);
    EXPECT_EQ(PortableMath::Sin(-kHalfPi), -1.0f);
    EXPECT_EQ(PortableMath::Cos(2.0f * kHalfPi), -1.0f);
    EXPECT_EQ(PortableMath::Exp2(10.0f), 1024.0f);
    EXPECT_EQ(PortableMath::Exp2(-10.0f), 1.0f / 1024.0f);
    EXPECT_EQ(PortableMath::Exp2(0.0f), 1.0f);
    // 2 to the -200 lies below the smallest subnormal float, 2 to the -149, and must become zero;
    // 2 to the 200 passes the largest float and must become infinity.
    EXPECT_EQ(PortableMath::Exp2(-200.0f), 0.0f);
    EXPECT_TRUE(std::isinf(PortableMath::Exp2(200.0f)));
    EXPECT_EQ(PortableMath::Pow(0.5f, 3), 0.125f);
    EXPECT_EQ(PortableMath::Pow(2.0f, -2), 0.25f);
    EXPECT_TRUE(std::isnan(PortableMath::Sin(INFINITY)));
    EXPECT_TRUE(std::isnan(PortableMath::Cos(NAN)));
}

}  // namespace
}  // namespace medley
