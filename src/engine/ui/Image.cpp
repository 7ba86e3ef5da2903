/*
 * Stores the fill fraction clamped to 0..1, leaving it unchanged on NaN or infinity.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/FiniteCheck.h"

namespace medley {

void Image::SetFillAmount(float amount) {
    if (AcceptFinite(*this, "fillAmount", amount)) fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace medley
