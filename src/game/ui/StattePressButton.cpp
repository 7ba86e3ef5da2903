#include "game/ui/StattePressButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void StattePressButton::ResizeRect(float resizeValue) {
    RectTransform::Of(gameObject()).SetSizeDelta({resizeValue, resizeValue});
}

}  // namespace medley
