/*
 * Start looks up the main camera's object once; LateUpdate then builds a rotation from the
 * direction to it and two cross products, or leaves the object alone when there is no camera.
 */
#include "game/effects/BillBoard.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"

namespace medley {

void BillBoard::Start() {
    if (Camera* camera = Camera::main()) mainCAmera = camera->gameObject();
}

void BillBoard::LateUpdate() {
    if (!mainCAmera) return;
    Transform& t = transform();
    const glm::vec3 toCamera = mainCAmera->transform().position() - t.position();
    // At the camera's own position there is no direction, and normalizing a zero vector would give
    // NaN.
    if (glm::dot(toCamera, toCamera) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(toCamera);
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    // Straight above or below, world up gives no side: keep the current one.
    if (glm::dot(right, right) < 1e-12f) right = t.right();
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // The columns are the object's x, y and z axes, so its local +z ends up pointing at the
    // camera.
    t.SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

}  // namespace medley
