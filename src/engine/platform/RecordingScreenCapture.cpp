/*
 * Counts each capture and answers with the preset image or a generated black frame.
 */
#include "engine/platform/RecordingScreenCapture.h"

#include "engine/core/Screen.h"

namespace medley {

RgbaImage RecordingScreenCapture::Capture() {
    ++captures;
    if (!image.pixels.empty()) return image;
    RgbaImage blank;
    blank.width = static_cast<int>(Screen::width());
    blank.height = static_cast<int>(Screen::height());
    blank.pixels.assign(static_cast<size_t>(blank.width) * static_cast<size_t>(blank.height) * 4u, 0);
    // Alpha is every fourth byte, starting at index 3; the zero fill alone would leave the frame
    // transparent.
    for (size_t i = 3; i < blank.pixels.size(); i += 4) blank.pixels[i] = 255;
    return blank;
}

}  // namespace medley
