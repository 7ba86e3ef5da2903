#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace medley {

// The sun: parallel light shining along its object's forward.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    bool shadows = true;

    glm::vec3 direction() const { return transform().forward(); }
};

}  // namespace medley
