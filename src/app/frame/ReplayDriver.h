#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "game/services/ReplayCode.h"

namespace medley {

class Scene;

// Plays a replay code's presses into the scene it describes, each in the phase it came in: a
// pointer's click in the input step of the frame it landed in (wherever the button is drawn in
// this window), a key's click between frames, a touch held for one frame. Shared by `medley sim --replay`, the window and the page.
class ReplayDriver {
public:
    explicit ReplayDriver(ReplayCode code) : code_(std::move(code)) {}

    // Before each frame; completed counts the frames stepped since the scene loaded. Returns why
    // the code cannot go on (a button the level does not have), checked before any state button
    // is pressed.
    std::optional<std::string> BeforeFrame(Scene& scene, long completed);
    // Every press has been sent.
    bool done() const { return next_ >= code_.presses.size(); }
    const ReplayCode& code() const { return code_; }

private:
    std::optional<std::string> Check() const;

    ReplayCode code_;
    std::size_t next_ = 0;
    bool checked_ = false;
    bool touching_ = false;
};

}  // namespace medley
