#include "game/tutorial/TutorialManager.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"

namespace medley {

namespace {
void Began(const char* wait, int index) {
    RaceEvents::Emit("tutorial", [&] { return RaceEvents::Fields{{"wait", wait}, {"index", index}}; });
}
void Ended(const char* wait) {
    RaceEvents::Emit("tutorial", [&] { return RaceEvents::Fields{{"end", wait}}; });
}
}  // namespace

void TutorialManager::ActivateTutorialFirstWait() { StartSequence(WaitMouseInput()); }

void TutorialManager::AcrivateWaitCorrectInput() {
    waitMark = true;
    StartSequence(WaitCorrectInput());
}

void TutorialManager::Thaw() {
    Time::timeScale = 1.0f;
    LevelManager::instance->ChangePlayerAudioVolume(1.0f);
}

Sequence TutorialManager::WaitMouseInput() {
    Began("tap", waitsBegun_++);
    uiHint->SetActive(true);
    LevelManager::instance->ChangePlayerAudioVolume(0.0f);
    Time::timeScale = 0.0f;
    // Held or pressed: a finger already down when the wait begins ends it at once, and so does a
    // tap that went down and up between two frames.
    co_await Until([] { return Input::GetPointer() || Input::GetPointerDown(); });
    uiHint->SetActive(false);
    Thaw();
    Ended("tap");
}

Sequence TutorialManager::WaitCorrectInput() {
    Began("button", waitsBegun_++);
    LevelManager::instance->ChangePlayerAudioVolume(0.0f);
    // The game runs one more frame with the hand shown.
    co_await NextFrame();
    Time::timeScale = 0.0f;
    co_await Until([this] { return !waitMark; });
    Thaw();
    Ended("button");
}

}  // namespace medley
