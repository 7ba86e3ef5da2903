#pragma once
#include <algorithm>

namespace medley {

// How far a phase of this length has come at clock t, 0..1; a phase of no length is already over.
inline float EffectPhase(float t, float length) { return length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f; }

}  // namespace medley
