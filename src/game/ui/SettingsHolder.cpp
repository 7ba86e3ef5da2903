/*
 * Runs the settings panel: it applies the stored switches at the start, flips and stores them on
 * each press, and holds the game clock while the panel is open. Opening and closing both go
 * through SetOpen, and the three switches share Flip, after which each handler applies its own
 * effect. OwnsPointer lets other code, such as the tutorial's tap wait, tell a touch meant for the
 * settings from one meant for the game.
 */
#include "game/ui/SettingsHolder.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/Storage.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameClock.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"

namespace medley {

// Only a stored 1 changes anything; with no stored value the switch counts as on and keeps the
// look the scene gave it.
void SettingsHolder::Start() {
    KeyValueStore& store = Storage::store();
    if (SavedProgress::ReadNumber(store, volumeIdMuted, 0) == 1) {
        ShowOff({volumeImage.get(), volumeStateImage.get(), &volumeSlide_});
        isVolumeOff = true;
        AudioManagerMain::instance->DisableSFX();
        AudioListener::volume = 0.0f;
    }
    if (SavedProgress::ReadNumber(store, musicIDMuted, 0) == 1) {
        ShowOff({musicImage.get(), musicStateImage.get(), &musicSlide_});
        ismusicOff = true;
        AudioManagerMain::instance->StopMainMusic();
    }
    if (SavedProgress::ReadNumber(store, vibrateIdMuted, 0) == 1) {
        ShowOff({vibrateImage.get(), vibrateStateImage.get(), &vibrateSlide_});
        isVibrateOff = true;
        Platform::vibration().SetEnabled(false);
    }
}

// Sets the off look at once, with no slide, no store and no event, because it shows a choice
// already made.
void SettingsHolder::ShowOff(const Toggle& toggle) const {
    toggle.holder->SetSprite(holderGrey);
    toggle.knob->SetSprite(notActiveSprite);
    RectTransform::Of(toggle.knob->gameObject()).SetAnchoredPosition({-kKnobX, 0.0f});
}

// The panel's stop is one hold on the clock among others: closing it gives back the clock the
// panel found, still stopped when a lesson waits under it.
void SettingsHolder::SetOpen(bool open) {
    if (open) GameClock::Hold(*this);
    else GameClock::Release(*this);
    isOpen = open;
    // Remembered so that the touch that closed the panel still counts as the settings' for the
    // rest of this frame, when isOpen is already false.
    if (!open) closedFrame_ = Time::frameCount();
    buttonsHolder->SetActive(open);
    RaceEvents::Emit("settings", [open] { return RaceEvents::Fields{{"open", open}}; });
}

void SettingsHolder::OnSettingsButtonPressed() {
    if (isOpen) {
        SetOpen(false);
        return;
    }
    Platform::vibration().Vibrate(kPressPulseMs);
    SetOpen(true);
}

void SettingsHolder::CloseSettings() {
    // A call on a closed panel must not pulse, emit an event or move closedFrame_ forward.
    if (!isOpen) return;
    Platform::vibration().Vibrate(kPressPulseMs);
    SetOpen(false);
}

// The stored number means muted, so switching off writes 1, the value Start looks for. The flag is
// changed first, as the sprites, the store and the knob's end position all follow from it, and
// callers read it afterwards to choose their effect.
void SettingsHolder::Flip(const Toggle& toggle, bool& offFlag, const std::string& key) {
    offFlag = !offFlag;
    toggle.holder->SetSprite(offFlag ? holderGrey : holderGreen);
    toggle.knob->SetSprite(offFlag ? notActiveSprite : activeSprite);
    // Stored before the effect, so that a start of the music asked for here sees the new setting.
    KeyValueStore& store = Storage::store();
    store.SetInt(key, offFlag ? 1 : 0);
    store.Save();
    // Ends a slide still running from an earlier press, so that two quick presses don't leave two
    // tweens pulling the knob to opposite sides.
    toggle.slide->Kill();
    *toggle.slide = Tweens::AnchorPos(RectTransform::Of(toggle.knob->gameObject()),
                                      {offFlag ? -kKnobX : kKnobX, 0.0f}, kKnobSeconds)
                        .SetUpdate(true);
    RaceEvents::Emit("setting", [&] { return RaceEvents::Fields{{"key", key}, {"value", offFlag ? 1 : 0}}; });
}

void SettingsHolder::OnSFXSoundButtonPressed() {
    Flip({volumeImage.get(), volumeStateImage.get(), &volumeSlide_}, isVolumeOff, volumeIdMuted);
    if (isVolumeOff) {
        AudioListener::volume = 0.0f;
    } else {
        AudioListener::volume = 1.0f;
        // Start calls DisableSFX when the sound was stored as off, so restoring the volume alone
        // would not undo that.
        AudioManagerMain::instance->EnableSFX();
    }
}

void SettingsHolder::OnMusicButtonPressed() {
    Flip({musicImage.get(), musicStateImage.get(), &musicSlide_}, ismusicOff, musicIDMuted);
    if (ismusicOff) AudioManagerMain::instance->StopMainMusic();
    else AudioManagerMain::instance->PlayMainMusic();
}

void SettingsHolder::OnVibrateButtonPressed() {
    Flip({vibrateImage.get(), vibrateStateImage.get(), &vibrateSlide_}, isVibrateOff, vibrateIdMuted);
    Platform::vibration().SetEnabled(!isVibrateOff);
}

void SettingsHolder::OnReloadButtonPressed() {
    // The time scale belongs to the process and outlives the reload; a level that started frozen
    // would wait for a close of a panel that is no longer open. A lesson's stop goes with the
    // scene it waited in.
    GameClock::Release(*this);
    GameManager::instance->RestartScene();
}

// True while the panel is open, in the frame it closed, and for a press on the gear, whether held
// or begun this frame. Without a gear set, only the panel's own state counts.
bool SettingsHolder::OwnsPointer() const {
    if (isOpen || closedFrame_ == Time::frameCount()) return true;
    if (!settingsButton) return false;
    if (Input::GetPointer()) {
        // Covers a press held over later frames, when its start is no longer among this frame's
        // pointer changes.
        const Selectable* pressed = scene().System<UiSystem>().pressed();
        if (pressed && &pressed->gameObject() == settingsButton.get()) return true;
    }
    const RectTransform& gear = RectTransform::Of(*settingsButton);
    // A press begun this frame is judged by its position alone, so it counts even if the UI does
    // not yet report the gear as pressed.
    for (const Input::PointerChange& change : Input::pointerChanges())
        if (change.press && gear.ContainsScreenPoint(change.position)) return true;
    return false;
}

// The clock outlives the scene, so a panel destroyed while open has to give up its hold here.
void SettingsHolder::OnDestroy() { GameClock::Release(*this); }

}  // namespace medley
