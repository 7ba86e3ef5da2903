/*
 * Projects the target to the screen after the frame's updates and, if asked, clamps the point to
 * the root canvas's rectangle less the margins.
 */
#include "game/ui/ScreenFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Canvas.h"

namespace medley {

void ScreenFollower::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || !target) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    glm::vec2 at(screen);
    if (keepInside) {
        // The canvas's rectangle on the screen and its pixels a unit.
        const Canvas* canvas = nullptr;
        // Nested canvases are passed over, since the root's rectangle and scale are the ones
        // wanted.
        for (const Transform* t = &transform(); t && !canvas; t = t->parent())
            if (const auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) canvas = c;
        const UiRect area = canvas ? canvas->screenRect() : UiRect{{0.0f, 0.0f}, Screen::size()};
        const float unit = canvas ? canvas->scaleFactor() : 1.0f;
        // Margins are in canvas units: 20 at a scale of 1.5 is 30 pixels.
        const glm::vec2 low = area.min + glm::vec2(margins.x, margins.y) * unit;
        const glm::vec2 high = area.max() - glm::vec2(margins.z, margins.w) * unit;
        // If the margins leave no room, the upper bound is raised to the lower one and the element
        // sits there.
        at = glm::clamp(at, low, glm::max(low, high));
    }
    transform().SetPosition({at.x, at.y, 0.0f});
}

}  // namespace medley
