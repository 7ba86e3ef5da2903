#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class GameObject;

// Keeps a UI element over a point of the 3D scene: target's position plus offset, as the main
// camera sees it, once a frame after everything has moved. Under a canvas a world position is in
// screen pixels, so the element is simply put there.
class ScreenFollower : public Component {
public:
    Ref<GameObject> target;
    glm::vec3 offset{0.0f};
    // Kept this far (in the canvas's units: left, bottom, right, top) inside the screen's edges,
    // whatever the camera makes of the target.
    bool keepInside = false;
    glm::vec4 margins{0.0f};

    void LateUpdate() override;
};

}  // namespace medley
