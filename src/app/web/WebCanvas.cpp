#include "app/web/WebCanvas.h"

#include <cmath>

#include <emscripten/emscripten.h>

namespace medley {

namespace {
// clang-format off
// The page's #safe element carries env(safe-area-inset-*) as its padding; what of it overlaps the
// canvas, in CSS pixels: left, bottom, right, top.
EM_JS(void, ReadSafeArea, (float* out), {
    const probe = document.getElementById('safe');
    const canvas = document.getElementById('canvas');
    if (!probe || !canvas) return;
    const style = getComputedStyle(probe), box = canvas.getBoundingClientRect();
    const inset = (side) => parseFloat(style['padding' + side]) || 0;
    const values = [inset('Left') - box.left, inset('Bottom') - (innerHeight - box.bottom),
                    inset('Right') - (innerWidth - box.right), inset('Top') - box.top];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Math.max(0, values[i]);
});
// The same test as the page's style for its card.
EM_JS(int, PhoneTurned, (), {
    return matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)').matches ? 1 : 0;
});
// clang-format on
}  // namespace

bool WebCanvas::Open(std::string& error) {
    // Sized first: a context made at the canvas's default size would allocate its buffers twice.
    Fit();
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
    // The renderer uses WebGL2 alone; asking for every extension the browser has costs a round trip each.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(kSelector, &attributes);
    if (context_ <= 0) {
        error = "this browser gives no WebGL2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    return true;
}

void WebCanvas::Fit() {
    double width = 0.0, height = 0.0;
    if (emscripten_get_element_css_size(kSelector, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1.0 ||
        height < 1.0)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 pixels(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio)));
    css_ = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    float safe[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ReadSafeArea(safe);
    safe_ = glm::vec4(safe[0], safe[1], safe[2], safe[3]) * static_cast<float>(ratio);
    turned_ = PhoneTurned() != 0;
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
