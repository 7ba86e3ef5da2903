#pragma once
#include <functional>

#include <glm/glm.hpp>

namespace medley {

class FrameClock;
class Renderer;
class Scene;

// The one frame every windowed front-end runs once its input is in: the scene steps (or, paused,
// only draws) and the renderer draws at the frame's drawing point. The caller swaps buffers.
class GameFrame {
public:
    // renderer may be null (nothing drawn).
    GameFrame(Scene& scene, Renderer* renderer, FrameClock& clock) : scene_(scene), renderer_(renderer), clock_(clock) {}

    // Drawn over the scene while paused; a front-end dims the window or shows a word there.
    std::function<void(glm::ivec2 drawableSize)> pausedOverlay;

    // True when the scene stepped.
    bool Run(double elapsedSeconds, glm::ivec2 drawableSize);

private:
    void Draw(glm::ivec2 drawableSize);

    Scene& scene_;
    Renderer* renderer_;
    FrameClock& clock_;
};

}  // namespace medley
