#include "app/drive/ScriptPlayer.h"

#include "app/drive/SimScript.h"
#include "app/frame/UiPointer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

void ScriptPlayer::LiftTouch() {
    if (!touchDown_) return;
    Input::ReleasePointer(Input::pointerPosition());
    touchDown_ = false;
}

std::optional<std::string> ScriptPlayer::RunDue(Scene& scene, long long frame) {
    const double runTime = static_cast<double>(frame) * HeadlessRunner::kFrameSeconds;
    const auto& actions = script_.actions();
    // Actions run in file order, all that are due, except that one waits (and with it every later
    // one) for state buttons that are still to be made and for the effect of a named tap.
    while (nextAction_ < actions.size() && actions[nextAction_].seconds <= runTime + 1e-9) {
        const SimScript::Action& a = actions[nextAction_];
        const auto fail = [&](const std::string& why) {
            nextAction_ = actions.size();
            return "script line " + std::to_string(a.line) + ": " + why + " in " + Quote::Of(a.text);
        };
        if (a.kind == SimScript::Action::Kind::Touch) {
            Input::PressPointer(Screen::size() * 0.5f);
            touchDown_ = true;
        } else if (a.kind == SimScript::Action::Kind::Tap) {
            Button* button = UiPointer::FindButton(scene, a.arg);
            if (!button) return fail("no button named " + Quote::Of(a.arg));
            UiPointer::Tap(*button);
            // A tap may open a panel or reload the scene; what comes next aims at what it leaves.
            ++nextAction_;
            return std::nullopt;
        } else {
            // The level makes its state buttons in the scene's first frame.
            if (!LevelManager::instance || LevelManager::instance->buttons.empty()) return std::nullopt;
            StattePressButton* target = nullptr;
            for (const auto& b : LevelManager::instance->buttons)
                if (b && ToString(b->playerState) == a.arg) target = b.get();
            if (!target) return fail("this level has no " + a.arg + " button");
            Button* button = target->gameObject().GetComponent<Button>();
            if (button && !UiPointer::IsReachable(scene, *button))
                Log::Debug("script line " + std::to_string(a.line) + ": the " + a.arg +
                           " button is covered or takes no press now; the tap lands on what is in front of it");
            UiPointer::Tap(*target);
        }
        ++nextAction_;
    }
    return std::nullopt;
}

}  // namespace medley
