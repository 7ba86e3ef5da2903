/*
 * Sorts device events three ways: to the clock's pause, to a slot for the replay screen, or to the
 * game. Pointer and key state reaches Input at once, while the clicks that keys ask for wait in
 * queued_ until Apply is given a scene. The pause is tested before the replay, so a paused replay
 * still answers its pause screen.
 */
#include "app/frame/FrameInput.h"

#include "app/frame/FrameClock.h"
#include "app/frame/KeyActions.h"

namespace medley {

namespace {
constexpr int kMainButton = -1;
}  // namespace

void FrameInput::Pointer(bool down, bool up, glm::vec2 pixels) {
    if (clock_.paused()) {
        // The press is the pause screen's; its release too, whether it comes before or after the
        // screen has answered.
        if (down) {
            pausedPress_ = pixels;
            swallowPointerUp_ = true;
        } else if (up) {
            swallowPointerUp_ = false;
        }
        return;
    }
    // Moves and releases are dropped during a replay, and a newer press replaces one not yet
    // taken.
    if (replaying_) {
        if (down) replayPress_ = ReplayPress{pixels, false};
        return;
    }
    // Input never saw this press go down, so its release would be an up without a down.
    if (up && swallowPointerUp_) {
        swallowPointerUp_ = false;
        return;
    }
    if (down) Input::PressPointer(pixels);
    else if (up) Input::ReleasePointer(pixels);
    else Input::MovePointer(pixels);
}

void FrameInput::KeyDown(std::optional<Key> key, bool escape) {
    if (ToClock(escape) || !key) return;
    if (replaying_) {
        replayPress_ = ReplayPress{std::nullopt, *key == Key::Space || *key == Key::Enter};
        return;
    }
    Input::PressKey(*key);
    // Counted from Num1, so Num1 gives 0; a key declared before it gives a negative index and
    // fails the range test.
    const int index = static_cast<int>(*key) - static_cast<int>(Key::Num1);
    if (index >= 0 && index < KeyActions::kStateKeys) GameKey(index, false);
    else if (*key == Key::Space || *key == Key::Enter) GameKey(0, true);
}

void FrameInput::KeyUp(Key key) {
    // A key that FocusLost has already let go is no longer held in Input, so its real release is
    // ignored.
    if (Input::GetKey(key)) Input::ReleaseKey(key);
}

bool FrameInput::ToClock(bool escape) {
    // The clock has already changed state here: it is paused only if this Escape paused it, not
    // after a resume.
    if (!clock_.OnPress(escape)) return false;
    // Whatever was held when the game stopped is let go, so nothing stays pressed across the pause.
    if (clock_.paused()) FocusLost();
    return true;
}

void FrameInput::GameKey(int stateIndex, bool main) {
    if (replaying_) {
        replayPress_ = ReplayPress{std::nullopt, main};
        return;
    }
    queued_.push_back(main ? kMainButton : stateIndex);
}

void FrameInput::FocusLost() {
    clock_.FocusLost();
    // Clicks still waiting are dropped, or they would land after the resume.
    queued_.clear();
    if (Input::GetPointer()) Input::ReleasePointer(Input::pointerPosition());
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKey(static_cast<Key>(k))) Input::ReleaseKey(static_cast<Key>(k));
}

void FrameInput::Apply(Scene& scene) {
    for (const int press : queued_) {
        if (press == kMainButton) KeyActions::PressMainButton(scene);
        else KeyActions::PressStateButton(scene, press);
    }
    queued_.clear();
}

}  // namespace medley
