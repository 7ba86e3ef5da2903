/*
 * Start launches one sequence that waits disapperAfter seconds and then deactivates the object.
 */
#include "game/effects/DisableAfter.h"

#include "engine/core/GameObject.h"

namespace medley {

void DisableAfter::Start() { StartSequence(WaitAndDisable()); }

Sequence DisableAfter::WaitAndDisable() {
    co_await Wait(disapperAfter);
    gameObject().SetActive(false);
}

}  // namespace medley
