/*
 * Centres a row of active child rectangles on this object's own, first measuring the total width
 * and then placing each child left to right from minus half of it.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace medley {

namespace {
RectTransform* Laid(const Transform* child) {
    if (!child->gameObject().activeSelf()) return nullptr;
    return child->gameObject().GetComponent<RectTransform>();
}
}  // namespace

void HorizontalLayout::Arrange() {
    // Runs every frame: two passes over the children and no writes when nothing moved, so a
    // settled row costs no allocation.
    float width = 0.0f;
    int count = 0;
    for (const Transform* child : transform().children()) {
        if (const RectTransform* rect = Laid(child)) {
            width += rect->sizeDelta().x;
            ++count;
        }
    }
    if (count == 0) return;
    // Gaps lie only between children: widths 100 and 50 with spacing 12 total 162, so x starts at
    // -81 and the centres land at -31 and 56.
    width += spacing * static_cast<float>(count - 1);
    const glm::vec2 centre(0.5f);
    float x = -width / 2.0f;
    for (const Transform* child : transform().children()) {
        RectTransform* rect = Laid(child);
        if (!rect) continue;
        const float w = rect->sizeDelta().x;
        // Point anchors make sizeDelta the real width, and centred ones measure positions from the
        // middle of the parent's rectangle.
        if (rect->anchorMin() != centre || rect->anchorMax() != centre) rect->SetAnchors(centre, centre);
        if (rect->pivot() != centre) rect->SetPivot(centre);
        const glm::vec2 at(x + w / 2.0f, 0.0f);
        if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
        x += w + spacing;
    }
}

}  // namespace medley
