#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "app/render/UiPainter.h"
#include "engine/gfx/SkyMaterial.h"

namespace medley {

// The sky: a gradient by how far each view ray looks above or below the horizon. Its colours are
// worked out at the corners of a coarse grid over the screen and blended between them by the UI's
// flat program, drawn on the far plane after the opaque world, so only the pixels the world leaves
// are shaded. A per-pixel gradient is what a software rasteriser in a browser pays most for, and
// its own program would cost one more compile at start. Over this grid the colour stays within
// three levels of 255 of the exact one, and the sky stays a smooth gradient.
class SkyPainter {
public:
    static constexpr int kColumns = 4, kRows = 48;

    // The colour of a view ray, exactly.
    static glm::vec3 Colour(const SkyMaterial& sky, glm::vec3 ray);
    // The grid's triangles in the unit square of the screen (0,0 bottom left), for this camera, in
    // place of what `triangles` held.
    static void Triangles(const SkyMaterial& sky, const glm::mat4& inverseViewProjection,
                          std::vector<UiPainter::Vertex>& triangles);

    // With depth test on, depth writes and blending off.
    void Draw(UiPainter& ui, const SkyMaterial& sky, const glm::mat4& inverseViewProjection);

private:
    // Kept from frame to frame, so a frame's sky allocates nothing.
    std::vector<UiPainter::Vertex> triangles_;
};

}  // namespace medley
