#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace medley {

class Scene;
class SimScript;

// Plays a script's actions into a scene, frame by frame: those that have come due run in file
// order (a press waits for the level's state buttons; after a named tap the rest wait a frame for
// what the tap opens or reloads), and a touch is lifted again before the next frame. For every
// driver of a run: `medley sim`, `medley shot` and the page.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const SimScript& script) : script_(script) {}

    // Lifts the touch of the frame before, if there was one.
    void LiftTouch();
    // Runs what is due before frame (counted from the first frame). The problem, naming the script
    // line, when an action names no button; that action and the ones after it are not run.
    std::optional<std::string> RunDue(Scene& scene, long long frame);

private:
    const SimScript& script_;
    std::size_t nextAction_ = 0;
    bool touchDown_ = false;
};

}  // namespace medley
