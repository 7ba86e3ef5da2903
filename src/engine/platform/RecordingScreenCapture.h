#pragma once
#include "engine/platform/ScreenCapture.h"

namespace medley {

// Headless read-back: counts captures and returns `image`, or, while that is empty, an opaque
// black frame of the screen's size.
class RecordingScreenCapture : public ScreenCapture {
public:
    int captures = 0;
    RgbaImage image;

    RgbaImage Capture() override;
};

}  // namespace medley
