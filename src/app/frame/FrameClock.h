#pragma once
#include <optional>

namespace medley {

// Decides whether a real frame steps the game and by how much. Paused, nothing steps and the
// game's own time scale is left alone; the wall time spent paused never reaches the game.
class FrameClock {
public:
    // The window lost focus or was minimised.
    void FocusLost() { paused_ = true; }
    // Stays paused: the player comes back with a tap or a key, not by the window popping up.
    void FocusGained() {}
    // A key or a tap. Escape toggles the pause; anything else resumes a paused game. True when the
    // press was the clock's and must not reach the game.
    bool OnPress(bool escape);
    bool paused() const { return paused_; }

    // The seconds to step for a frame that came elapsedSeconds after the previous one; none while
    // paused. The first frame after a resume steps at most one frame.
    std::optional<double> Advance(double elapsedSeconds);

    // Whole frames of FrameSeconds for a real frame that came elapsedSeconds after the previous
    // one: as many as real time owes the game, at most kMostFramesAtOnce (a slower machine plays
    // slower rather than in jumps). So a race in a window steps exactly as `medley sim` and a
    // replay of it do. None while paused.
    int WholeFrames(double elapsedSeconds);
    static constexpr int kMostFramesAtOnce = 4;

    // One frame at the game's target frame rate (60 a second when it sets none).
    static double FrameSeconds();

private:
    // Real time not yet stepped, in seconds; a little below 0 when a frame was stepped early.
    double owed_ = 0.0;
    bool paused_ = false;
    bool justResumed_ = false;
};

}  // namespace medley
