#pragma once
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace medley {

// The page's one canvas and its WebGL2 context. The page's style fills the window with the canvas
// for any portrait shape from 3:4 to 9:21 (a wider window shows 3:4 in its middle); this keeps the
// drawing buffer at the canvas's CSS size times the device pixel ratio, so a phone draws at its real
// resolution, and reads the device's safe area (env(safe-area-inset-*)) over the canvas.
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // False with a message when the browser gives no WebGL2.
    bool Open(std::string& error);
    // Call once a frame: catches up with a resize, an orientation change or a zoom.
    void Fit();
    glm::ivec2 drawableSize() const { return drawable_; }
    // Drawable pixels along each edge the device keeps for itself: left, bottom, right, top.
    glm::vec4 safeInsets() const { return safe_; }
    // A phone on its side, where the page shows its "Turn your phone" card.
    bool turned() const { return turned_; }
    // The canvas's size in CSS pixels, in which pointer events come.
    glm::vec2 cssSize() const { return css_; }
    // A point in CSS pixels from the canvas's top left, as the engine's pixels from the bottom left.
    glm::vec2 ToPixels(glm::vec2 css) const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 drawable_{0, 0};
    glm::vec2 css_{360.0f, 640.0f};
    glm::vec4 safe_{0.0f};
    bool turned_ = false;
};

}  // namespace medley
