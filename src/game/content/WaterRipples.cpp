/*
 * Start records each child's z, and LateUpdate derives positions from those records and the clock,
 * so rounding errors don't build up over frames.
 */
#include "game/content/WaterRipples.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace medley {

void WaterRipples::Start() {
    startZ_.clear();
    for (const Transform* child : transform().children()) startZ_.push_back(child->localPosition().z);
}

void WaterRipples::LateUpdate() {
    // Written as a negation so that a NaN length returns too, before fmod divides by it.
    if (!(length > 0.0f)) return;
    const auto& children = transform().children();
    const float moved = static_cast<float>(std::fmod(Time::time() * static_cast<double>(speed), static_cast<double>(length)));
    for (size_t i = 0; i < children.size() && i < startZ_.size(); ++i) {
        glm::vec3 p = children[i]->localPosition();
        float z = std::fmod(startZ_[i] + moved, length);
        // fmod keeps the sign: a start of 1 after 2 s at -0.8 gives -0.6, wrapped to 9.4.
        if (z < 0.0f) z += length;
        p.z = z;
        children[i]->SetLocalPosition(p);
    }
}

}  // namespace medley
