#pragma once
#include <glm/glm.hpp>

namespace medley {

// One corner of a UI triangle, in screen pixels.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;  // x at -1: untextured
    glm::vec4 color;
};

}  // namespace medley
