#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

// The level-1 lessons: stops the game clock until the first touch, then at each of the first two
// areas until the button the hand points at is pressed. It only freezes and thaws; the race
// control, the player's area trigger and the state buttons decide when.
class TutorialManager : public Component {
public:
    // Scene setting: shown during the tap wait.
    Ref<GameObject> uiHint;
    // True while a button wait runs and its button has not been pressed.
    bool waitMark = false;

    void ActivateTutorialFirstWait();
    void AcrivateWaitCorrectInput();
    void MarkCorrectTrue() { waitMark = false; }

private:
    Sequence WaitMouseInput();
    Sequence WaitCorrectInput();
    // Both waits poll frames, not game time, so they run with the clock stopped; each ends here,
    // restoring the clock and the sound whatever else changed them meanwhile.
    static void Thaw();

    // Waits begun in this race, for the event feed.
    int waitsBegun_ = 0;
};

}  // namespace medley
