#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

#include "app/frame/FrameInput.h"

namespace medley {

class FrameClock;
class Scene;

// Turns SDL events into the engine's input and the game's key actions. Events come in between
// frames; the clicks they ask for wait for Apply, at the frame's input step.
class DesktopInput {
public:
    explicit DesktopInput(FrameClock& clock) : clock_(clock), input_(clock) {}

    // windowSize is in SDL's window units, drawableSize in pixels (they differ on high-DPI screens).
    void Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // The frame's share of the input, for GameFrame::Run.
    FrameInput& frame() { return input_; }
    // Clicks what the keys asked for since the last call.
    void Apply(Scene& scene) { input_.Apply(scene); }
    bool quit() const { return quit_; }
    // Where a pointer went down while paused, once: the pause screen's to answer, not the game's.
    std::optional<glm::vec2> TakePausedPress() { return input_.TakePausedPress(); }

private:
    FrameClock& clock_;
    FrameInput input_;
    bool quit_ = false;
};

}  // namespace medley
