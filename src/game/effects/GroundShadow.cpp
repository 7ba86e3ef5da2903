/*
 * Keeps an object at ground height beneath its parent and shrinks it as the parent rises. The
 * ground is inferred from the parent's own height from frame to frame, so Start must record it
 * before Place runs.
 */
#include "game/effects/GroundShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace medley {

void GroundShadow::Start() {
    size_ = transform().localScale();
    const Transform* parent = transform().parent();
    ground_ = lastY_ = parent ? parent->position().y : transform().position().y;
    Place();
}

void GroundShadow::LateUpdate() { Place(); }

void GroundShadow::Place() {
    const Transform* parent = transform().parent();
    if (!parent) return;
    const float y = parent->position().y;
    // A drop below the ground, or a rise of more than moveStep in one frame, counts as new ground;
    // a slower rise counts as a jump.
    if (y < ground_ || y - lastY_ > moveStep) ground_ = y;
    lastY_ = y;
    const float height = std::clamp((y - ground_) / fadeHeight, 0.0f, 1.0f);
    // With smallest at 0.4, a parent halfway up fadeHeight gives 1 - 0.6 * 0.5 = 0.7 of the full
    // size.
    const float shrink = 1.0f - (1.0f - smallest) * height;
    glm::vec3 at = transform().position();
    at.y = ground_ + lift * parent->lossyScale().y;
    transform().SetPosition(at);
    transform().SetLocalScale({size_.x * shrink, size_.y, size_.z * shrink});
}

}  // namespace medley
