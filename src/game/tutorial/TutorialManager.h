#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class SettingsHolder;

// The level-1 lessons: stops the game clock until the first touch, then at each of the first two
// areas until the button the hand points at is pressed. It only freezes and thaws; the race
// control, the player's area trigger and the state buttons decide when.
class TutorialManager : public Component {
public:
    // Scene settings. uiHint is shown during the tap wait; a touch the settings own (on the gear,
    // in the open panel) is not the lesson's.
    Ref<GameObject> uiHint;
    Ref<SettingsHolder> settingsHolder;
    // True while a button wait runs and its button has not been pressed.
    bool waitMark = false;

    void ActivateTutorialFirstWait();
    void AcrivateWaitCorrectInput();
    void MarkCorrectTrue() { waitMark = false; }

    void OnDisable() override;

private:
    Sequence WaitMouseInput();
    Sequence WaitCorrectInput();
    // The tap wait's touch: held, and not the settings'.
    bool Touched() const;
    // Both waits poll frames, not game time, so they run with the clock stopped; each ends here,
    // letting go of the clock and restoring the sound whatever else changed them meanwhile.
    void Thaw() const;

    // Waits begun in this race, for the event feed.
    int waitsBegun_ = 0;
};

}  // namespace medley
