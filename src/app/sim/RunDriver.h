#pragma once
#include <cstddef>

namespace medley {

class Autoplay;
class HeadlessRunner;
class SimScript;

// Plays a headless run: before each frame it lifts last frame's touch, lets the autoplay player
// act and runs the script actions that have come due, in file order. A press waits for the level's
// state buttons; after a named tap the rest wait a frame for what the tap opens or reloads. Shared by `medley sim` and `medley shot`, so
// a script or the player drives both alike.
class RunDriver {
public:
    // Either may be null; both must outlive the driver.
    RunDriver(HeadlessRunner& runner, const SimScript* script, Autoplay* bot)
        : runner_(runner), script_(script), bot_(bot) {}

    // frame counts from the first frame. Throws UsageError naming the script line when an action
    // names no button.
    void BeforeFrame(long long frame);

private:
    HeadlessRunner& runner_;
    const SimScript* script_;
    Autoplay* bot_;
    std::size_t nextAction_ = 0;
    bool releaseTouch_ = false;
};

}  // namespace medley
