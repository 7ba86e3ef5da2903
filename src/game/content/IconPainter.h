#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace medley {

class Sprite;

// Paints small square pictures for the HUD in code: discs, round-capped strokes, rounded boxes and
// polygons in a unit square (y up), each in its colour, with one dark rim around the whole
// silhouette so the picture reads on any background. Edges are anti-aliased.
class IconPainter {
public:
    explicit IconPainter(int pixels) : pixels_(pixels) {}

    IconPainter& Disc(glm::vec2 centre, float radius, glm::vec4 colour);
    // Through the points, round at the ends and the joints.
    IconPainter& Stroke(std::vector<glm::vec2> points, float width, glm::vec4 colour);
    IconPainter& Box(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour);
    // A simple polygon, in either winding.
    IconPainter& Polygon(std::vector<glm::vec2> points, glm::vec4 colour);
    // A hollow rounded frame along the picture's edge, `width` thick, without the rim.
    IconPainter& Frame(float width, float cornerRadius, glm::vec4 colour);

    // The rim (0 for none) goes around the union of every shape; shapes paint in the order given.
    std::shared_ptr<const Sprite> Paint(std::string name, float rim, glm::vec4 rimColour) const;

private:
    std::vector<std::uint8_t> Pixels(float rim, glm::vec4 rimColour) const;

    // Distance from p to the shape's edge, negative inside (unit square measures).
    struct Shape {
        enum class Kind { Disc, Stroke, Box, Polygon, Frame } kind;
        std::vector<glm::vec2> points;
        float size;    // radius, half width or corner radius
        float extra;   // a frame's thickness
        glm::vec4 colour;
        float Distance(glm::vec2 p) const;
    };

    int pixels_;
    std::vector<Shape> shapes_;
};

}  // namespace medley
