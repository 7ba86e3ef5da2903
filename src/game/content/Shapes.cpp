/*
 * Places scene objects as named children, each positioned in its parent's local frame. Visible
 * shapes take their dimensions from the transform's scale, while trigger volumes leave the scale
 * alone and size the collider. A digit is a pen line looked up in a table and laid out as one thin
 * box per segment, through the same builder as other visible shapes.
 */
#include "game/content/Shapes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace medley {

GameObject& Shapes::Block(Scene& s, Transform& parent, const std::string& name, PrimitiveMesh mesh,
                          const glm::vec3& center, const glm::vec3& size, const glm::vec4& colour) {
    GameObject& g = s.CreateObject(name, &parent);
    g.transform().SetLocalPosition(center);
    g.transform().SetLocalScale(size);
    g.AddComponent<MeshRenderer>(mesh, Material{.name = name, .color = colour});
    return g;
}

GameObject& Shapes::Volume(Scene& s, Transform& parent, const std::string& name, const std::string& tag,
                           const glm::vec3& min, const glm::vec3& max) {
    GameObject& g = s.CreateObject(name, &parent);
    g.tag = tag;
    // The corners become a centre and an extent: min (-1, 0, 2) and max (1, 3, 6) give position
    // (0, 1.5, 4) and size (2, 3, 4).
    g.transform().SetLocalPosition((min + max) * 0.5f);
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.SetSize(max - min);
    return g;
}

void Shapes::PenDigit(Scene& s, Transform& parent, int digit, const glm::vec3& centre, glm::vec2 size,
                        float stroke, float towardViewer, const glm::vec4& colour) {
    // Each digit one pen line through points of a box from (-0.5, -0.5) to (0.5, 0.5), the
    // viewer's right and up positive.
    using Line = std::vector<glm::vec2>;
    static const std::array<Line, 10> kLines{{
        {{-0.4f, 0.28f}, {0, 0.5f}, {0.4f, 0.28f}, {0.4f, -0.28f}, {0, -0.5f}, {-0.4f, -0.28f}, {-0.4f, 0.28f}},
        {{-0.28f, 0.22f}, {0.08f, 0.5f}, {0.08f, -0.5f}},
        {{-0.4f, 0.26f}, {-0.02f, 0.5f}, {0.4f, 0.26f}, {-0.4f, -0.5f}, {0.42f, -0.5f}},
        {{-0.4f, 0.5f}, {0.38f, 0.5f}, {-0.02f, 0.06f}, {0.4f, -0.2f}, {0, -0.5f}, {-0.42f, -0.36f}},
        {{0.22f, -0.5f}, {0.22f, 0.5f}, {-0.42f, -0.18f}, {0.45f, -0.18f}},
        {{0.4f, 0.5f}, {-0.34f, 0.5f}, {-0.4f, 0.04f}, {0.32f, 0.02f}, {0.4f, -0.3f}, {0, -0.5f}, {-0.42f, -0.38f}},
        {{0.3f, 0.5f}, {-0.38f, -0.02f}, {-0.38f, -0.3f}, {0, -0.5f}, {0.38f, -0.3f}, {0.34f, -0.04f},
         {-0.38f, -0.02f}},
        {{-0.4f, 0.5f}, {0.42f, 0.5f}, {-0.1f, -0.5f}},
        {{0, 0.02f}, {-0.35f, 0.26f}, {0, 0.5f}, {0.35f, 0.26f}, {0, 0.02f}, {0.4f, -0.26f}, {0, -0.5f},
         {-0.4f, -0.26f}, {0, 0.02f}},
        {{-0.3f, -0.5f}, {0.38f, 0.02f}, {0.38f, 0.3f}, {0, 0.5f}, {-0.38f, 0.3f}, {-0.34f, 0.04f}, {0.38f, 0.02f}},
    }};
    constexpr float thick = 0.004f;
    // The viewer's right is +x when towardViewer is -1 and -x when it is +1; other values would
    // distort the digit.
    const float right = -towardViewer;
    // The second modulo keeps the index in range for negative input: -3 % 10 is -3, which becomes
    // 7.
    const Line& line = kLines[static_cast<size_t>(((digit % 10) + 10) % 10)];
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Scaled before length and angle are taken, so an uneven size bends the line without
        // skewing its bars.
        const glm::vec2 a = line[i] * size, b = line[i + 1] * size;
        const glm::vec2 mid = (a + b) * 0.5f;
        const float length = glm::distance(a, b) + stroke;
        // Flat bars running a little past their points, so the turns of the line close up; at the
        // size a digit is read, its few slanted bars read as curves.
        GameObject& bar = Block(s, parent, "NumberStroke", PrimitiveMesh::Box,
                                 {centre.x + right * mid.x, centre.y + mid.y, centre.z + towardViewer * thick},
                                 {stroke, length, thick}, colour);
        // A bar's length lies along its own y, so the angle is measured from up towards the right:
        // a segment going right gives 90. Positive z rotation turns +y towards -x, hence the
        // minus, and a mirrored right flips the sign again.
        const float angle = glm::degrees(std::atan2(b.x - a.x, b.y - a.y));
        bar.transform().SetLocalEulerAngles({0, 0, right * -angle});
    }
}

GameObject& Shapes::Marker(Scene& s, Transform& parent, const std::string& name, const glm::vec3& at) {
    GameObject& g = s.CreateObject(name, &parent);
    g.transform().SetLocalPosition(at);
    return g;
}

}  // namespace medley
