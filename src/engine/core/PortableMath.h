#pragma once

namespace medley {

// sin, cos, 2^x and whole powers worked out with additions, multiplications and divisions only,
// in double and rounded once to float. The C libraries differ in the last bit here and there
// (glibc picks FMA versions at run time on CPUs that have it; the browser build carries musl's),
// and a race must come out the same on every build, so what moves racers and builds tracks uses
// these. They agree with a correctly rounded libm to within one unit in the last place.
class PortableMath {
public:
    static float Sin(float radians);
    static float Cos(float radians);
    static float Exp2(float x);
    static float Pow(float x, int n);
};

}  // namespace medley
