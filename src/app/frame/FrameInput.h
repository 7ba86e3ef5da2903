#pragma once
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace medley {

class FrameClock;
class Scene;

// What a front-end's input does once it is in the engine's terms, the same on every front-end:
// a key goes to the clock first (Escape, or any key while paused), a pointer press while paused to
// the pause screen, keys click what a finger would at the frame's input step, and losing focus
// lets go of everything held.
class FrameInput {
public:
    explicit FrameInput(FrameClock& clock) : clock_(clock) {}

    // Pixels with the origin at the bottom left. While paused, a press and its release are the
    // pause screen's (see TakePausedPress), not the game's.
    void Pointer(bool down, bool up, glm::vec2 pixels);
    // Where a pointer went down while paused, once: the pause screen's to answer, not the game's.
    std::optional<glm::vec2> TakePausedPress() { return std::exchange(pausedPress_, std::nullopt); }
    // A key going down (not a repeat); key is the engine key it is, if any.
    void KeyDown(std::optional<Key> key, bool escape);
    void KeyUp(Key key);
    // Escape, or any key while paused, belongs to the clock; true when it took this one.
    bool ToClock(bool escape);
    // The index-th state button (0 first), or the main button of the panel on screen.
    void GameKey(int stateIndex, bool main);
    // The window or page went to the background.
    void FocusLost();
    // While a replay plays the player's presses and keys are not the game's: they wait here for
    // the replay screen (Escape still pauses).
    void SetReplaying(bool replaying) { replaying_ = replaying; }
    struct ReplayPress {
        std::optional<glm::vec2> pixels;  // a pointer press; none for a key
        bool mainKey = false;             // Space or Enter
    };
    std::optional<ReplayPress> TakeReplayPress() { return std::exchange(replayPress_, std::nullopt); }
    // Clicks what the keys asked for since the last call.
    void Apply(Scene& scene);

private:
    FrameClock& clock_;
    // Key presses in arrival order: a state button index, or -1 for the main button.
    std::vector<int> queued_;
    std::optional<glm::vec2> pausedPress_;
    std::optional<ReplayPress> replayPress_;
    bool replaying_ = false;
    bool swallowPointerUp_ = false;
};

}  // namespace medley
