/*
 * Stores a group's alpha clamped to 0..1, leaving it unchanged on NaN or infinity.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/ui/FiniteCheck.h"

namespace medley {

void CanvasGroup::SetAlpha(float alpha) {
    if (AcceptFinite(*this, "alpha", alpha)) alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace medley
