/*
 * Each Update turns both the object's offset from the target and its own rotation by the same
 * angle; without a target it logs once and does nothing.
 */
#include "game/effects/RotateAround.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace medley {

void RotateAround::Update() {
    if (!target) {
        if (!warned_) Log::Debug("RotateAround on " + gameObject().name + ": no target; it stays where it is");
        warned_ = true;
        return;
    }
    if (speed == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(speed), glm::vec3(0.0f, 1.0f, 0.0f));
    Transform& t = transform();
    const glm::vec3 pivot = target->transform().position();
    // With the pivot at the origin and speed 90, an object at (1, 0, 0) moves to (0, 0, -1).
    t.SetPosition(pivot + turn * (t.position() - pivot));
    t.SetRotation(turn * t.rotation());
}

}  // namespace medley
