/*
 * Places a marker between two anchored x positions according to a slider's value, leaving its y
 * alone.
 */
#include "game/ui/FortuneWheelSliderImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void FortuneWheelSliderImage::OnWheelSliderValueChanged(float value) {
    if (!rectTransform) {
        Log::Debug("FortuneWheelSliderImage: no rectTransform set; the marker does not move");
        return;
    }
    // With the default range 0.75 gives 87.5; values outside 0 to 1 stop at the ends.
    const float x = glm::mix(moveRange.x, moveRange.y, std::clamp(value, 0.0f, 1.0f));
    rectTransform->SetAnchoredPosition({x, rectTransform->anchoredPosition().y});
}

}  // namespace medley
