#pragma once
#include <optional>

#include "app/drive/ScriptPlayer.h"

namespace medley {

class Autoplay;
class HeadlessRunner;
class SimScript;
class SimulatedAdNetwork;

// Plays a headless run: before each frame it lifts last frame's touch, lets the autoplay player
// act and runs the script actions that have come due (ScriptPlayer); then the ad network and the
// scene take one frame. Shared by `medley sim` and `medley shot`, so a script
// or the player drives both alike.
class RunDriver {
public:
    // Any of them may be null; all must outlive the driver.
    RunDriver(HeadlessRunner& runner, const SimScript* script, Autoplay* bot, SimulatedAdNetwork* ads)
        : runner_(runner), bot_(bot), ads_(ads) {
        if (script) player_.emplace(*script);
    }

    // frame counts from the first frame. Throws UsageError naming the script line when an action
    // names no button.
    void Step(long long frame);

private:
    void BeforeFrame(long long frame);

    HeadlessRunner& runner_;
    std::optional<ScriptPlayer> player_;
    Autoplay* bot_;
    SimulatedAdNetwork* ads_;
};

}  // namespace medley
