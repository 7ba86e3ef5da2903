#pragma once
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace medley {

// The page's one canvas and its WebGL2 context. The page's style keeps the canvas at 720:1280 inside
// the window, whatever the window's shape or orientation; this keeps the drawing buffer at the
// canvas's CSS size times the device pixel ratio, so a phone draws at its real resolution.
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // False with a message when the browser gives no WebGL2.
    bool Open(std::string& error);
    // Call once a frame: catches up with a resize, an orientation change or a zoom.
    void Fit();
    glm::ivec2 drawableSize() const { return drawable_; }
    // The canvas's size in CSS pixels, in which pointer events come.
    glm::vec2 cssSize() const { return css_; }
    // A point in CSS pixels from the canvas's top left, as the engine's pixels from the bottom left.
    glm::vec2 ToPixels(glm::vec2 css) const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 drawable_{0, 0};
    glm::vec2 css_{360.0f, 640.0f};
};

}  // namespace medley
