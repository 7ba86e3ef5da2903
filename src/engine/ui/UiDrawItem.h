#pragma once
#include <array>

#include <glm/glm.hpp>

namespace medley {

class Image;
class ParticleEffect;
class Text;

// One graphic to draw, in screen pixels (origin bottom left), as the UI system lists them: in
// order, back to front. Exactly one of image, text and particles is set; the rest of what to draw
// (sprite, fill settings, string, alignment, the live particles) is read from it. Valid until the
// scene next changes.
struct UiDrawItem {
    const Image* image = nullptr;
    const Text* text = nullptr;
    // Drawn in screen space: each particle a soft disc at its world position (screen pixels under
    // a canvas), its size times scale, its colour times color. The corners are left empty.
    const ParticleEffect* particles = nullptr;
    int sortOrder = 0;
    // The whole rectangle: bottom-left, top-left, top-right, bottom-right (rotation included).
    std::array<glm::vec2, 4> corners{};
    // The part to fill with the sprite, in the same order: the rectangle cut to the sprite's
    // aspect (preserveAspect) and to a horizontal or vertical fill; uvMin..uvMax is the matching
    // part of the sprite. A radial fill is left whole for the renderer to cut.
    std::array<glm::vec2, 4> quad{};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    // The graphic's colour times its control's state tint, alpha times every CanvasGroup above.
    glm::vec4 color{1.0f};
    // A text's outline colour, its alpha faded with the text.
    glm::vec4 outlineColor{0.0f};
    // Screen pixels per local unit up the rectangle: a font size or a 9-slice border times this
    // is its size on screen.
    float scale = 1.0f;
};

}  // namespace medley
