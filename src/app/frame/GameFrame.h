#pragma once
#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "app/frame/PauseOverlay.h"
#include "app/frame/ReplayOverlay.h"

namespace medley {

class FrameClock;
class FrameInput;
class KeyValueStore;
class Renderer;
class ReplaySession;
class Scene;
class SimulatedAdNetwork;

// The one frame every windowed front-end runs once its input is in: the pause screen answers a
// press and shows with the clock, the keys click (not while paused), the ad network moves on, the
// scene steps in whole frames of the game's rate (or, paused, only draws) and the renderer draws
// at the last one's drawing point. The caller swaps buffers. A replay, when one plays, sends its
// presses before each frame while the player's go to the replay screen.
class GameFrame {
public:
    // What a front-end adds at fixed points of the frame; any may be left empty.
    struct Hooks {
        // The pause screen answered a press with this choice.
        std::function<void(PauseOverlay::Choice)> pausedPress;
        // Before each frame stepped, after the keys: a driver's turn (the autoplay player).
        std::function<void(Scene&)> beforeStep;
        // The pause screen has just come up (true) or gone (false).
        std::function<void(bool)> pauseShown;
        // The replay ended: the player chose to race its level (empty reason), or its code did
        // not fit the level (the line to show); the game goes on at the level's menu either way.
        std::function<void(const std::string& problem)> replayEnded;
    };

    // renderer and ads may be null (nothing drawn, no network to move).
    GameFrame(Scene& scene, Renderer* renderer, FrameClock& clock, SimulatedAdNetwork* ads = nullptr)
        : scene_(scene), renderer_(renderer), clock_(clock), ads_(ads) {}

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Plays the session in the scene just loaded for it, on the store it made; both outlive the
    // replay. The player's input goes to the replay screen meanwhile.
    void PlayReplay(ReplaySession& session, FrameInput& input, KeyValueStore& store);
    bool replaying() const { return replay_ != nullptr; }
    // Off, frames step without being drawn: a still's run up to its moment, as `medley shot`'s.
    void SetDrawing(bool on) { drawing_ = on; }
    // How many frames before its moment a still draws, so that what is drawn once (the still
    // shapes merged, the sprites uploaded) has been, as in a window that has shown the scene.
    static constexpr long long kDrawnBeforeStill = 4;

    // A front-end's whole frame once its device events are in `input`. True when the scene stepped.
    bool Run(FrameInput& input, double elapsedSeconds, glm::ivec2 drawableSize);
    // The frame alone, with no input. True when the scene stepped.
    bool Run(double elapsedSeconds, glm::ivec2 drawableSize);

private:
    void Draw(glm::ivec2 drawableSize);
    void Step(bool last, glm::ivec2 drawableSize);
    void ReplayPress(FrameInput& input);
    // Hands the level's menu to the player, on the replay's store (reloading it unless it has
    // just been).
    void EndReplay(const std::string& problem, bool reload);

    Scene& scene_;
    Renderer* renderer_;
    FrameClock& clock_;
    SimulatedAdNetwork* ads_;
    Hooks hooks_;
    bool shownPaused_ = false;
    bool drawing_ = true;
    ReplaySession* replay_ = nullptr;
    FrameInput* replayInput_ = nullptr;
    KeyValueStore* replayStore_ = nullptr;
    long loadFrame_ = 0;
    int loads_ = 0;
};

}  // namespace medley
