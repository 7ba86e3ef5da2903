#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class RectTransform;

// Turns an element about its own z axis at speed degrees a second of game time, for ever.
class UIRotateConstant : public Component {
public:
    // Scene settings; the own element when not set.
    Ref<RectTransform> rectTransform;
    float speed = 10.0f;

    void Update() override;
};

}  // namespace medley
