#include "engine/core/PortableMath.h"

#include <cmath>

namespace medley {

namespace {
// pi/2 in three parts whose products with small whole numbers are exact, for the reduction.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.3661977236758138e-01;
constexpr double kLn2 = 6.9314718055994531e-01;

// Taylor series to well past double's precision for |r| <= pi/4.
double SinSeries(double r) {
    const double r2 = r * r;
    double s = 1.0 / 355687428096000.0;  // 1/17!
    s = s * -r2 + 1.0 / 1307674368000.0;
    s = s * -r2 + 1.0 / 6227020800.0;
    s = s * -r2 + 1.0 / 39916800.0;
    s = s * -r2 + 1.0 / 362880.0;
    s = s * -r2 + 1.0 / 5040.0;
    s = s * -r2 + 1.0 / 120.0;
    s = s * -r2 + 1.0 / 6.0;
    s = s * -r2 + 1.0;
    return r * s;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double c = 1.0 / 6402373705728000.0;  // 1/18!
    c = c * -r2 + 1.0 / 20922789888000.0;
    c = c * -r2 + 1.0 / 87178291200.0;
    c = c * -r2 + 1.0 / 479001600.0;
    c = c * -r2 + 1.0 / 3628800.0;
    c = c * -r2 + 1.0 / 40320.0;
    c = c * -r2 + 1.0 / 720.0;
    c = c * -r2 + 1.0 / 24.0;
    c = c * -r2 + 1.0 / 2.0;
    return c * -r2 + 1.0;
}

// sin (cosine false) or cos of x: the quadrant and the rest within [-pi/4, pi/4].
float SinOrCos(float radians, bool cosine) {
    if (!std::isfinite(radians)) return std::nanf("");
    const double x = radians;
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    long quadrant = static_cast<long>(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    if (cosine) quadrant = (quadrant + 1) % 4;
    switch (quadrant) {
        case 0: return static_cast<float>(SinSeries(r));
        case 1: return static_cast<float>(CosSeries(r));
        case 2: return static_cast<float>(-SinSeries(r));
        default: return static_cast<float>(-CosSeries(r));
    }
}
}  // namespace

float PortableMath::Sin(float radians) { return SinOrCos(radians, false); }
float PortableMath::Cos(float radians) { return SinOrCos(radians, true); }

float PortableMath::Exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 128.0f) return INFINITY;
    if (x < -150.0f) return 0.0f;
    const double whole = std::floor(static_cast<double>(x));
    const double f = (static_cast<double>(x) - whole) * kLn2;  // in [0, ln 2)
    // e^f by its series: eighteen terms take it past double's precision.
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 18; ++n) {
        term = term * f / n;
        sum += term;
    }
    return static_cast<float>(std::ldexp(sum, static_cast<int>(whole)));
}

float PortableMath::Pow(float x, int n) {
    double p = 1.0;
    const double b = x;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) p *= b;
    return static_cast<float>(n < 0 ? 1.0 / p : p);
}

}  // namespace medley
