#include "engine/ui/HorizontalLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void HorizontalLayout::Arrange() {
    std::vector<RectTransform*> row;
    float width = 0.0f;
    for (Transform* child : transform().children()) {
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect || !child->gameObject().activeSelf()) continue;
        row.push_back(rect);
        width += rect->sizeDelta().x;
    }
    if (row.empty()) return;
    width += spacing * static_cast<float>(row.size() - 1);
    float x = -width / 2.0f;
    for (RectTransform* rect : row) {
        const float w = rect->sizeDelta().x;
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({x + w / 2.0f, 0.0f});
        x += w + spacing;
    }
}

}  // namespace medley
