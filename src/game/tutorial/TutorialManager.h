#pragma once
#include "engine/core/Component.h"

namespace medley {

// The level-1 tutorial. For now a stand-in that never pauses the game: it only keeps its wait
// mark, so the buttons' tutorial path can already run.
class TutorialManager : public Component {
public:
    void ActivateTutorialFirstWait() {}
    void AcrivateWaitCorrectInput() { waitMark = true; }
    void MarkCorrectTrue() { waitMark = false; }

    bool waitMark = false;
};

}  // namespace medley
