#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

// Spins its object about an axis of its own, on scaled time: a paused game holds it still.
class Rotate : public Component {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float speed = 10.0f;  // degrees a second

    void Update() override;
};

}  // namespace medley
