/*
 * Advances a headless run by one frame and feeds it input. Step has BeforeFrame apply touches, bot
 * and script actions, then moves the ad network, if there is one, by a frame's time, and steps the
 * runner last, so input given now is there for that frame. nextAction_ and releaseTouch_ carry
 * over from call to call, so frames have to come in rising order.
 */
#include "app/sim/RunDriver.h"

#include <string>

#include "app/cli/Args.h"
#include "app/sim/Autoplay.h"
#include "app/sim/SimScript.h"
#include "app/frame/UiPointer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

void RunDriver::Step(long long frame) {
    BeforeFrame(frame);
    if (ads_) ads_->Update(HeadlessRunner::kFrameSeconds);
    runner_.Step();
}

void RunDriver::BeforeFrame(long long frame) {
    Scene& scene = runner_.scene();
    // Comes before the script actions, so a touch set below stays down for one whole step before
    // it is lifted.
    if (releaseTouch_) {
        runner_.PointerUp(Input::pointerPosition());
        releaseTouch_ = false;
    }
    if (bot_) bot_->BeforeFrame(scene);
    if (!script_) return;
    const double runTime = static_cast<double>(frame) * HeadlessRunner::kFrameSeconds;
    const auto& actions = script_->actions();
    // The 1e-9 absorbs rounding: an action at 0.1 s still runs on frame 6 if 6/60 comes out a hair
    // below 0.1. The loop stops at the first action not yet due.
    while (nextAction_ < actions.size() && actions[nextAction_].seconds <= runTime + 1e-9) {
        const SimScript::Action& a = actions[nextAction_++];
        const auto fail = [&](const std::string& why) {
            return UsageError("script line " + std::to_string(a.line) + ": " + why + " in '" + a.text + "'");
        };
        if (a.kind == SimScript::Action::Kind::Touch) {
            runner_.PointerDown(Screen::size() * 0.5f);
            releaseTouch_ = true;
        } else if (a.kind == SimScript::Action::Kind::Tap) {
            Button* button = UiPointer::FindButton(scene, a.arg);
            if (!button) throw fail("no button named '" + a.arg + "'");
            UiPointer::Tap(*button);
        } else {
            StattePressButton* target = nullptr;
            if (LevelManager::instance)
                for (const auto& b : LevelManager::instance->buttons)
                    if (b && ToString(b->playerState) == a.arg) target = b.get();
            if (!target) throw fail("this level has no " + a.arg + " button");
            UiPointer::Tap(*target);
        }
    }
}

}  // namespace medley
