/*
 * Guards colour writes against non-finite channels and caches the object's rectangle, adding one
 * on Awake if needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FiniteCheck.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void Graphic::SetColor(glm::vec4 color) {
    if (AcceptFinite(*this, "color", color)) color_ = color;
}

RectTransform* Graphic::rectTransform() const {
    // A failed lookup leaves rect_ empty, so the next call looks again.
    if (!rect_) rect_ = GetComponent<RectTransform>();
    return rect_.get();
}

void Graphic::Awake() { rect_ = RectTransform::Of(gameObject()); }

}  // namespace medley
