#include "game/effects/Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace medley {

void Rotate::Update() {
    const float degrees = speed * Time::deltaTime();
    // A zero axis has no direction to turn about.
    if (degrees == 0.0f || glm::dot(axis, axis) == 0.0f) return;
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

}  // namespace medley
