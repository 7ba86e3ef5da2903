/*
 * Checks a box's size and builds its world shape by splitting the matrix columns into directions
 * and lengths.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace medley {

void BoxCollider::SetSize(const glm::vec3& size) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f) {
            Log::Debug(Describe() + ": size has a negative or non-finite side; kept the old size");
            return;
        }
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildWorldShape(const glm::mat4& m, WorldShape& out) const {
    BoxShape box;
    box.center = glm::vec3(m * glm::vec4(center(), 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float scale = glm::length(column);
        // A side scaled to nothing keeps the default axis, as dividing by zero would give NaN.
        if (scale > 0.0f) box.axes[i] = column / scale;
        // Size 2 at scale 3 gives a half extent of 3.
        box.half[i] = 0.5f * size_[i] * scale;
    }
    out = box;
}

}  // namespace medley
