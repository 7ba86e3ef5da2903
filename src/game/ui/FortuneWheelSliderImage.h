#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

class RectTransform;

// Slides a marker sideways with a UI slider's value.
class FortuneWheelSliderImage : public Component {
public:
    // The marker's anchored x at slider value 0 and at value 1.
    glm::vec2 moveRange{-175.0f, 175.0f};
    Ref<RectTransform> rectTransform;

    // A slider's value-changed handler.
    void OnWheelSliderValueChanged(float value);
};

}  // namespace medley
