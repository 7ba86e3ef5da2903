#pragma once
#include <glm/glm.hpp>

namespace medley {

// A corner of a soft round sprite in the world: corner runs -1..1 across it, the disc fading out
// towards its rim.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
};

}  // namespace medley
