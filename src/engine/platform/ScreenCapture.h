#pragma once
#include "engine/platform/RgbaImage.h"

namespace medley {

// Reads back the last frame drawn, at the screen's size in pixels, rows from the top.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual RgbaImage Capture() = 0;
};

}  // namespace medley
