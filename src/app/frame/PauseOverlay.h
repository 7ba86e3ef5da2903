#pragma once
#include <glm/glm.hpp>

namespace medley {

class FrameClock;
class Scene;

// What the window shows while the game is paused: the game dimmed under "Paused", with Resume and
// Menu. It is a canvas of the scene, over every other (ads included), built hidden with each load.
// The scene does not step while paused, so its buttons are read here rather than clicked through
// the scene's input.
class PauseOverlay {
public:
    static constexpr int kSortOrder = 200;
    enum class Choice { none, resume, menu };

    // Into a scene being built.
    static void Add(Scene& scene);
    // Drawn from the next draw on; the scene need not step.
    static void Show(Scene& scene, bool shown);
    // The overlay's button under a point in window pixels (origin bottom left); none while hidden.
    static Choice At(Scene& scene, glm::vec2 pixels);
    // Answers a press while paused: Resume lets the clock go on; Menu reloads the level at once,
    // on its menu, and goes on. Returns what was pressed.
    static Choice Press(Scene& scene, FrameClock& clock, glm::vec2 pixels);
};

}  // namespace medley
