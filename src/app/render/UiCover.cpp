#include "app/render/UiCover.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace medley {
namespace {
// Rectangle edges land on whole pixels give or take rounding in the layout.
constexpr float kSlack = 0.01f;

bool SolidPlainRect(const UiDrawItem& item) {
    if (!item.image || item.image->sprite() || item.color.w < 1.0f) return false;
    // Whole (not a fill cut short) and upright: bottom-left, top-left, top-right, bottom-right.
    const auto& c = item.corners;
    return item.quad == c && c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
           c[0].x < c[3].x && c[0].y < c[1].y;
}
}  // namespace

float UiCover::BottomRows(const std::vector<UiDrawItem>& items, glm::vec2 screen) {
    float rows = 0.0f;
    for (const UiDrawItem& item : items) {
        if (!SolidPlainRect(item)) continue;
        const auto& c = item.corners;
        if (c[0].x <= kSlack && c[3].x >= screen.x - kSlack && c[0].y <= kSlack)
            rows = std::max(rows, std::min(c[1].y, screen.y));
    }
    return rows;
}

}  // namespace medley
