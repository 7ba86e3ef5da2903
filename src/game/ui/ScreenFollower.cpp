/*
 * Projects target plus offset through the main camera and drops the depth; without a camera or
 * target the element keeps its last position.
 */
#include "game/ui/ScreenFollower.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"

namespace medley {

void ScreenFollower::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || !target) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    transform().SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace medley
