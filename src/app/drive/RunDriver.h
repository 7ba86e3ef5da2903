#pragma once
#include <cstddef>

namespace medley {

class Autoplay;
class HeadlessRunner;
class SimScript;
class SimulatedAdNetwork;

// Plays a headless run: before each frame it lifts last frame's touch, lets the autoplay player
// act and runs the script actions that have come due, in file order (a press waits for the level's
// state buttons; after a named tap the rest wait a frame for what the tap opens or reloads); then
// the ad network and the scene take one frame. Shared by `medley sim` and `medley shot`, so a script
// or the player drives both alike.
class RunDriver {
public:
    // Any of them may be null; all must outlive the driver.
    RunDriver(HeadlessRunner& runner, const SimScript* script, Autoplay* bot, SimulatedAdNetwork* ads)
        : runner_(runner), script_(script), bot_(bot), ads_(ads) {}

    // frame counts from the first frame. Throws UsageError naming the script line when an action
    // names no button.
    void Step(long long frame);

private:
    void BeforeFrame(long long frame);

    HeadlessRunner& runner_;
    const SimScript* script_;
    Autoplay* bot_;
    SimulatedAdNetwork* ads_;
    std::size_t nextAction_ = 0;
    bool releaseTouch_ = false;
};

}  // namespace medley
