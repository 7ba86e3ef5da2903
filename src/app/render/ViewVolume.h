#pragma once
#include <glm/glm.hpp>

namespace medley {

// What a camera can see, for skipping whole groups of shapes before the GPU hears of them: a box
// is out when all its corners lie beyond one side of the view, or it lies wholly farther than a
// given distance from the eye (where the fog has already swallowed it).
struct ViewVolume {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};

    // An axis-aligned box in world space.
    bool Sees(glm::vec3 lo, glm::vec3 hi, float farthest) const;
    // A box in the local space of model.
    bool Sees(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi, float farthest) const;
};

}  // namespace medley
