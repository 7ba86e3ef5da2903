#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

class BoxCollider;

// Small builders for scene content made of primitives and trigger volumes.
class Shapes {
public:
    // A visible primitive scaled to `size`, centred at `center` under parent.
    static GameObject& Block(Scene& s, Transform& parent, const std::string& name, PrimitiveMesh mesh,
                             const glm::vec3& center, const glm::vec3& size, const glm::vec4& colour);
    // An invisible trigger volume spanning min..max (local to parent), with the given tag.
    static GameObject& Volume(Scene& s, Transform& parent, const std::string& name, const std::string& tag,
                              const glm::vec3& min, const glm::vec3& max);
    // A digit (0-9; other numbers show their last digit) drawn as one pen line with curves, like a
    // written figure rather than a display's segments: a few flat bars joined end to end, standing
    // just in front of `centre` on the side facing the viewer (`towardViewer` -1 when the viewer
    // looks along +z, +1 along -z). `stroke` is the pen's width.
    static void PenDigit(Scene& s, Transform& parent, int digit, const glm::vec3& centre, glm::vec2 size,
                           float stroke, float towardViewer, const glm::vec4& colour);
    // An empty marker object at a local position.
    static GameObject& Marker(Scene& s, Transform& parent, const std::string& name, const glm::vec3& at);
};

}  // namespace medley
