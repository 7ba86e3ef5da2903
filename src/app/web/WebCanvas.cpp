/*
 * Makes the WebGL2 context and keeps the drawing buffer matched to the canvas's size on the page.
 * Fit stores both sizes and ToPixels maps pointer positions with them, so input follows a resize
 * only from the next Fit on.
 */
#include "app/web/WebCanvas.h"

#include <cmath>

namespace medley {

bool WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer's flat shapes need no multisampling; a phone's pixel ratio smooths the edges.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kSelector, &attributes);
    if (context_ <= 0) {
        error = "this browser gives no WebGL2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    Fit();
    return true;
}

void WebCanvas::Fit() {
    double width = 0.0, height = 0.0;
    // A canvas without a usable layout size keeps its last sizes.
    if (emscripten_get_element_css_size(kSelector, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1.0 ||
        height < 1.0)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 pixels(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio)));
    css_ = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    // Setting a canvas's size clears it, even to the same size, so an unchanged one is left alone.
    if (pixels == drawable_) return;
    drawable_ = pixels;
    emscripten_set_canvas_element_size(kSelector, pixels.x, pixels.y);
}

glm::vec2 WebCanvas::ToPixels(glm::vec2 css) const {
    // With 360x640 CSS pixels and a 1080x1920 buffer the scale is 3, and (100, 40) becomes (300,
    // 1800).
    const glm::vec2 scale = glm::vec2(drawable_) / glm::max(css_, glm::vec2(1.0f));
    return {css.x * scale.x, static_cast<float>(drawable_.y) - css.y * scale.y};
}

}  // namespace medley
