/*
 * Turns a camera's inverse view-projection matrix into coloured triangles that cover the screen.
 * Triangles finds the world ray through each grid corner and asks Colour for its shade, and Draw
 * passes the result to the UI painter.
 */
#include "app/render/SkyPainter.h"

#include <array>

namespace medley {

// Once normalised, y is the sine of the ray's elevation: the top colour is reached at 0.5 (30
// degrees up), the bottom one already at -0.2. At y = 0.25 smoothstep gives 0.5, an even mix. Both
// branches give horizonColor at 0, so no seam shows.
glm::vec3 SkyPainter::Colour(const SkyMaterial& sky, glm::vec3 ray) {
    const float y = glm::normalize(ray).y;
    return y >= 0.0f ? glm::mix(sky.horizonColor, sky.topColor, glm::smoothstep(0.0f, 0.5f, y))
                     : glm::mix(sky.horizonColor, sky.bottomColor, glm::smoothstep(0.0f, 0.2f, -y));
}

void SkyPainter::Triangles(const SkyMaterial& sky, const glm::mat4& inverseViewProjection,
                           std::vector<UiPainter::Vertex>& triangles) {
    std::array<UiPainter::Vertex, (kRows + 1) * (kColumns + 1)> corners;
    const auto corner = [&](int row, int column) -> UiPainter::Vertex& {
        return corners[static_cast<size_t>(row * (kColumns + 1) + column)];
    };
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column) {
            const glm::vec2 at(static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows);
            const glm::vec2 p = at * 2.0f - 1.0f;
            const glm::vec4 nearPoint = inverseViewProjection * glm::vec4(p, -1.0f, 1.0f);
            const glm::vec4 farPoint = inverseViewProjection * glm::vec4(p, 1.0f, 1.0f);
            // Each point needs its own divide by w to be a world position; near to far then gives
            // the direction without the camera's position.
            const glm::vec3 ray = glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
            corner(row, column) = {at, glm::vec2(-1.0f), glm::vec4(Colour(sky, ray), 1.0f)};
        }
    triangles.clear();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            triangles.insert(triangles.end(),
                             {corner(row, column), corner(row + 1, column), corner(row + 1, column + 1),
                              corner(row, column), corner(row + 1, column + 1), corner(row, column + 1)});
}

void SkyPainter::Draw(UiPainter& ui, const SkyMaterial& sky, const glm::mat4& inverseViewProjection) {
    Triangles(sky, inverseViewProjection, triangles_);
    ui.DrawTriangles(triangles_, glm::vec2(1.0f), 1.0f);
}

}  // namespace medley
