#include "game/tutorial/TutorialManager.h"

#include "engine/core/Input.h"
#include "game/core/GameClock.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/SettingsHolder.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
void Began(const char* wait, int index) {
    RaceEvents::Emit("tutorial", [&] { return RaceEvents::Fields{{"wait", wait}, {"index", index}}; });
}
void Ended(const char* wait) {
    RaceEvents::Emit("tutorial", [&] { return RaceEvents::Fields{{"end", wait}}; });
}
bool Shown(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }
}  // namespace

void TutorialManager::ActivateTutorialFirstWait() { StartSequence(WaitMouseInput()); }

void TutorialManager::AcrivateWaitCorrectInput() {
    waitMark = true;
    StartSequence(WaitCorrectInput());
}

// The waits stop with the object (a reload); so does their hold on the clock.
void TutorialManager::OnDisable() { GameClock::Release(*this); }

void TutorialManager::Thaw() const {
    GameClock::Release(*this);
    LevelManager::instance->ChangePlayerAudioVolume(1.0f);
}

bool TutorialManager::Touched() const {
    // Held, not just pressed: a finger already down when the wait begins ends it at once.
    return Input::GetPointer() && !(settingsHolder && settingsHolder->OwnsPointer());
}

Sequence TutorialManager::WaitMouseInput() {
    Began("tap", waitsBegun_++);
    uiHint->SetActive(true);
    LevelManager::instance->ChangePlayerAudioVolume(0.0f);
    GameClock::Hold(*this);
    // A wait lasts no longer than the card it waits under.
    co_await Until([this] { return Touched() || !Shown(uiHint); });
    uiHint->SetActive(false);
    Thaw();
    Ended("tap");
}

Sequence TutorialManager::WaitCorrectInput() {
    Began("button", waitsBegun_++);
    LevelManager::instance->ChangePlayerAudioVolume(0.0f);
    // The game runs one more frame with the hand shown.
    co_await NextFrame();
    GameClock::Hold(*this);
    // Nor longer than the dim round the hand's button.
    co_await Until([this] { return !waitMark || !Shown(UIManager::instance->controllsBGImage); });
    Thaw();
    Ended("button");
}

}  // namespace medley
