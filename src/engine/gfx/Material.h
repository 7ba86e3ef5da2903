#pragma once
#include <string>

#include <glm/glm.hpp>

namespace medley {

// How a surface looks. A value: a renderer's material list holds its own copies, so changing one
// object's material never changes another's.
// Members all have initialisers so designated initialisers may name any subset of them.
struct Material {
    std::string name{};
    glm::vec4 color{1.0f};
    // Where the texture starts and how often it repeats across the surface, in texture units.
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    // A procedural texture the renderer knows by this name; empty for plain colour.
    std::string texture{};
    // Added on top of the lit colour, so the surface glows.
    glm::vec3 emission{0.0f};
    // Drawn at its colour, ignoring the lights.
    bool unlit = false;

    bool operator==(const Material&) const = default;
};

}  // namespace medley
