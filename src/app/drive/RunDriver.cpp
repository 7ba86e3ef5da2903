#include "app/drive/RunDriver.h"

#include <string>

#include "app/drive/Autoplay.h"
#include "app/drive/SimScript.h"
#include "app/drive/UsageError.h"
#include "app/frame/UiPointer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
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
    if (releaseTouch_) {
        runner_.PointerUp(Input::pointerPosition());
        releaseTouch_ = false;
    }
    if (bot_) bot_->BeforeFrame(scene);
    if (!script_) return;
    const double runTime = static_cast<double>(frame) * HeadlessRunner::kFrameSeconds;
    const auto& actions = script_->actions();
    // Actions run in file order, all that are due, except that one waits (and with it every later
    // one) for state buttons that are still to be made and for the effect of a named tap.
    while (nextAction_ < actions.size() && actions[nextAction_].seconds <= runTime + 1e-9) {
        const SimScript::Action& a = actions[nextAction_];
        const auto fail = [&](const std::string& why) {
            return UsageError("script line " + std::to_string(a.line) + ": " + why + " in " + Quote::Of(a.text));
        };
        if (a.kind == SimScript::Action::Kind::Touch) {
            runner_.PointerDown(Screen::size() * 0.5f);
            releaseTouch_ = true;
        } else if (a.kind == SimScript::Action::Kind::Tap) {
            Button* button = UiPointer::FindButton(scene, a.arg);
            if (!button) throw fail("no button named " + Quote::Of(a.arg));
            UiPointer::Tap(*button);
            // A tap may open a panel or reload the scene; what comes next aims at what it leaves.
            ++nextAction_;
            return;
        } else {
            // The level makes its state buttons in the scene's first frame.
            if (!LevelManager::instance || LevelManager::instance->buttons.empty()) return;
            StattePressButton* target = nullptr;
            for (const auto& b : LevelManager::instance->buttons)
                if (b && ToString(b->playerState) == a.arg) target = b.get();
            if (!target) throw fail("this level has no " + a.arg + " button");
            Button* button = target->gameObject().GetComponent<Button>();
            if (button && !UiPointer::IsReachable(scene, *button))
                Log::Debug("script line " + std::to_string(a.line) + ": the " + a.arg +
                           " button is covered or takes no press now; the tap lands on what is in front of it");
            UiPointer::Tap(*target);
        }
        ++nextAction_;
    }
}

}  // namespace medley
