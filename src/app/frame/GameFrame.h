#pragma once
#include <glm/glm.hpp>

namespace medley {

class FrameClock;
class Renderer;
class Scene;
class SimulatedAdNetwork;

// The one frame every windowed front-end runs once its input is in: the ad network moves on, the
// scene steps (or, paused, only draws) and the renderer draws at the frame's drawing point. The
// caller swaps buffers.
class GameFrame {
public:
    // renderer and ads may be null (nothing drawn, no network to move).
    GameFrame(Scene& scene, Renderer* renderer, FrameClock& clock, SimulatedAdNetwork* ads = nullptr)
        : scene_(scene), renderer_(renderer), clock_(clock), ads_(ads) {}

    // True when the scene stepped.
    bool Run(double elapsedSeconds, glm::ivec2 drawableSize);

private:
    void Draw(glm::ivec2 drawableSize);

    Scene& scene_;
    Renderer* renderer_;
    FrameClock& clock_;
    SimulatedAdNetwork* ads_;
};

}  // namespace medley
