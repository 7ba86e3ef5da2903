#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/SkyPainter.h"

namespace medley {
namespace {

// The grid's colour at a point of the screen's unit square, blended as the rasteriser blends it
// over the triangle that holds the point.
glm::vec3 GridColourAt(const std::vector<UiPainter::Vertex>& triangles, glm::vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (std::min({wa, wb, wc}) < -1e-5f) continue;
        return glm::vec3(triangles[i].color) * wa + glm::vec3(triangles[i + 1].color) * wb +
               glm::vec3(triangles[i + 2].color) * wc;
    }
    ADD_FAILURE() << "no triangle covers " << p.x << ", " << p.y;
    return glm::vec3(0.0f);
}

// The coarse grid must look like the exact gradient: within three levels of 255 at every pixel, for
// the strongest sky the game has, across the screens' shapes and the cameras' pitches it uses.
TEST(SkyPainterTest, TheGridStaysWithinThreeLevelsOfTheExactGradient) {
    const SkyMaterial sky{.topColor = glm::vec3(0x2F, 0x6D, 0xC0) / 255.0f,
                          .horizonColor = glm::vec3(0xC4, 0xDE, 0xF2) / 255.0f,
                          .bottomColor = glm::vec3(0x73) / 255.0f};
    struct Case {
        float fovDegrees, aspect, pitchDegrees;
    };
    for (const Case c : {Case{60, 3.0f / 4.0f, -12}, Case{74, 9.0f / 16.0f, -20}, Case{74, 9.0f / 16.0f, 0},
                         Case{88, 9.0f / 21.0f, -35}, Case{88, 9.0f / 21.0f, 15}}) {
        const glm::mat4 projection = glm::perspective(glm::radians(c.fovDegrees), c.aspect, 0.3f, 500.0f);
        const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(-c.pitchDegrees), glm::vec3(1, 0, 0));
        const glm::mat4 inverse = glm::inverse(projection * view);
        std::vector<UiPainter::Vertex> triangles;
        SkyPainter::Triangles(sky, inverse, triangles);
        float worst = 0.0f;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 36; ++x) {
                const glm::vec2 at((x + 0.5f) / 36.0f, (y + 0.5f) / 64.0f);
                const glm::vec2 p = at * 2.0f - 1.0f;
                const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
                const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
                const glm::vec3 exact = SkyPainter::Colour(sky, glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
                const glm::vec3 apart = glm::abs(GridColourAt(triangles, at) - exact) * 255.0f;
                worst = std::max({worst, apart.x, apart.y, apart.z});
            }
        EXPECT_LE(worst, 3.0f) << "field of view " << c.fovDegrees << ", aspect " << c.aspect << ", pitch "
                               << c.pitchDegrees;
    }
}

}  // namespace
}  // namespace medley
