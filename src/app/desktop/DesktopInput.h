#pragma once
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace medley {

class FrameClock;
class Scene;

// Turns SDL events into the engine's input and the game's key actions. Events come in between
// frames; the clicks they ask for wait for Apply, at the frame's input step.
class DesktopInput {
public:
    explicit DesktopInput(FrameClock& clock) : clock_(clock) {}

    // windowSize is in SDL's window units, drawableSize in pixels (they differ on high-DPI screens).
    void Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Clicks what the keys asked for since the last call.
    void Apply(Scene& scene);
    bool quit() const { return quit_; }
    // Where a pointer went down while paused, once: the pause screen's to answer, not the game's.
    std::optional<glm::vec2> TakePausedPress() { return std::exchange(pausedPress_, std::nullopt); }

private:
    // Escape, or any key while paused, belongs to the clock; true when it took this one.
    bool ToClock(bool escape);
    void Pointer(bool down, bool up, glm::vec2 pixels);
    void GameKey(int stateIndex, bool main);
    void FocusLost();

    FrameClock& clock_;
    // Key presses in arrival order: a state button index, or -1 for the main button.
    std::vector<int> queued_;
    std::optional<glm::vec2> pausedPress_;
    bool swallowPointerUp_ = false;
    bool quit_ = false;
};

}  // namespace medley
