#pragma once
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "app/frame/PauseOverlay.h"

namespace medley {

class FrameClock;
class FrameInput;
class Renderer;
class Scene;
class SimulatedAdNetwork;

// The one frame every windowed front-end runs once its input is in: the pause screen answers a
// press and shows with the clock, the keys click (not while paused), the ad network moves on, the
// scene steps (or, paused, only draws) and the renderer draws at the frame's drawing point. The
// caller swaps buffers.
class GameFrame {
public:
    // What a front-end adds at fixed points of the frame; any may be left empty.
    struct Hooks {
        // The pause screen answered a press with this choice.
        std::function<void(PauseOverlay::Choice)> pausedPress;
        // After the keys, while not paused: a driver's turn (the autoplay player).
        std::function<void(Scene&)> beforeStep;
        // The pause screen has just come up (true) or gone (false).
        std::function<void(bool)> pauseShown;
    };

    // renderer and ads may be null (nothing drawn, no network to move).
    GameFrame(Scene& scene, Renderer* renderer, FrameClock& clock, SimulatedAdNetwork* ads = nullptr)
        : scene_(scene), renderer_(renderer), clock_(clock), ads_(ads) {}

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // A front-end's whole frame once its device events are in `input`. True when the scene stepped.
    bool Run(FrameInput& input, double elapsedSeconds, glm::ivec2 drawableSize);
    // The frame alone, with no input. True when the scene stepped.
    bool Run(double elapsedSeconds, glm::ivec2 drawableSize);

private:
    void Draw(glm::ivec2 drawableSize);

    Scene& scene_;
    Renderer* renderer_;
    FrameClock& clock_;
    SimulatedAdNetwork* ads_;
    Hooks hooks_;
    bool shownPaused_ = false;
};

}  // namespace medley
