/*
 * Turns linear progress into eased progress with closed formulas and no stored state. EaseValue
 * settles both ends and NaN first, then picks a curve by enum value. Most out curves mirror their
 * in curve, and the in-out ones join two half-size curves at 0.5. Power and bounce curves share
 * the helpers above it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace medley {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at 1. As n is d squared, the first reaches 7.5625 *
// (1 / 2.75)^2 = 1 at t = 1/d; the second is centred on 1.5/d, dips to 0.75 and is back at 1 at
// 2/d. Changing n or d alone opens gaps between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out of one power curve.
float InPow(float t, int n) { return PortableMath::Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - PortableMath::Pow(1.0f - t, n); }
// The factor makes the halves meet at 0.5: for n = 3 the first gives 4 * 0.125 there, the second 1
// - 1/2.
float InOutPow(float t, int n) {
    return t < 0.5f ? PortableMath::Pow(2.0f, n - 1) * PortableMath::Pow(t, n)
                    : 1.0f - PortableMath::Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are settled here because some formulas miss them: InExpo would give 2^-10 at 0, not
    // 0.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - PortableMath::Cos(t * kPi / 2.0f);
        case Ease::OutSine: return PortableMath::Sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(PortableMath::Cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return PortableMath::Exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - PortableMath::Exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? PortableMath::Exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - PortableMath::Exp2(-20.0f * t + 10.0f)) / 2.0f;
        // With t strictly between 0 and 1, the square roots in the circular eases never see a
        // negative number.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - PortableMath::Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        // Negative while t is below kBack / (kBack + 1), about 0.63: the pull back before the run.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            // u runs from -1 to 0 here; at -1 the result is (-1 + 2) / 2 = 0.5, where the first
            // half ends.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The 10.75 sets the phase so that the sine is -1 at t = 1, which brings the curve to
            // 1.
            return -PortableMath::Exp2(10.0f * t - 10.0f) * PortableMath::Sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return PortableMath::Exp2(-10.0f * t) * PortableMath::Sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(PortableMath::Exp2(20.0f * t - 10.0f) * PortableMath::Sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : (PortableMath::Exp2(-20.0f * t + 10.0f) * PortableMath::Sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which plays as linear.
    return t;
}

}  // namespace medley
