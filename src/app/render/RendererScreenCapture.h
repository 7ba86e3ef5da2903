#pragma once
#include "engine/platform/ScreenCapture.h"

namespace medley {

class Renderer;
class Scene;

// The screen as the camera shows it, without any canvas over it: draws the scene once more into
// the current framebuffer at the screen's size and reads it back. A back buffer that was swapped
// away holds nothing to read, so the frame is drawn again rather than read where it was; the
// window's next frame draws over it. Both must outlive it; the GL context must be current.
class RendererScreenCapture : public ScreenCapture {
public:
    RendererScreenCapture(Renderer& renderer, Scene& scene) : renderer_(renderer), scene_(scene) {}

    RgbaImage Capture() override;

private:
    Renderer& renderer_;
    Scene& scene_;
};

}  // namespace medley
