#pragma once
#include <string>

#include <glm/glm.hpp>

namespace medley {

// A sky drawn behind everything as a vertical gradient: top overhead, horizon at eye level,
// bottom straight down.
struct SkyMaterial {
    std::string name{};
    glm::vec3 topColor{0.25f, 0.5f, 0.9f};
    glm::vec3 horizonColor{0.75f, 0.85f, 0.95f};
    glm::vec3 bottomColor{0.45f, 0.45f, 0.45f};

    bool operator==(const SkyMaterial&) const = default;
};

}  // namespace medley
