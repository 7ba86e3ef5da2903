/*
 * Each late frame adds the target's shift since the last frame to the local position; Start
 * records the first reading, so nothing jumps on frame one.
 */
#include "game/effects/RideAlong.h"

namespace medley {

glm::vec3 RideAlong::TargetHere() const {
    const glm::vec3 world = target->transform().position();
    const Transform* parent = transform().parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

void RideAlong::Start() {
    if (target) last_ = TargetHere();
}

void RideAlong::LateUpdate() {
    if (!target) return;
    const glm::vec3 now = TargetHere();
    transform().SetLocalPosition(transform().localPosition() + (now - last_));
    last_ = now;
}

}  // namespace medley
