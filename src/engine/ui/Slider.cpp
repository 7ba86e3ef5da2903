/*
 * Keeps a value within limits and mirrors it in the anchors of a fill and a handle rectangle.
 * Value changes pass through Set, which clamps, stores, redraws and then notifies. Pointer
 * positions are first turned into a 0..1 fraction along the slider's axis. Changing the direction
 * or either rectangle only redraws.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/FiniteCheck.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void Slider::SetMinValue(float value) {
    if (!AcceptFinite(*this, "minValue", value)) return;
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (!AcceptFinite(*this, "maxValue", value)) return;
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // Limits given the wrong way round still make a range.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!AcceptFinite(*this, "value", value)) return;
    const float v = Clamped(value);
    const bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is the same, since new limits move its normalized position; done
    // before notifying, so listeners find the slider up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    // Swapped limits work because both differences turn negative: min 10, max 0 and value 8 give
    // -2 / -10 = 0.2.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (AcceptFinite(*this, "normalizedValue", normalized)) SetValue(min_ + (max_ - min_) * normalized);
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // A reversed fill grows from the far edge: at 0.3 it covers 0.7 to 1 along the axis.
        if (reversed()) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet on the slider's axis, so the handle moves along it without stretching.
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetValueFromScreenPoint(glm::vec2 screen) {
    const RectTransform* area = nullptr;
    auto parentRect = [](const RectTransform* r) -> const RectTransform* {
        const Transform* p = r ? r->transform().parent() : nullptr;
        return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    };
    area = parentRect(handle_.get());
    if (!area) area = parentRect(fill_.get());
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const auto local = area->ScreenToLocalPoint(screen);
    const UiRect r = area->Rect();
    const int axis = horizontal() ? 0 : 1;
    if (!local || r.size[axis] == 0.0f) return;
    // In a rectangle spanning -100 to 100, local 50 gives 150 / 200 = 0.75, or 0.25 when reversed;
    // a pointer past either end is held at that end.
    float n = std::clamp(((*local)[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

}  // namespace medley
