#include "game/effects/RandomAnimatorController.h"

#include "engine/anim/AnimationController.h"
#include "game/effects/RandomPick.h"

namespace medley {

// The pickers pick in their first Update rather than Start: every Start of the first frame (the
// track, the racers' speeds) has drawn by then, so scenery does not change which race a seed gives.
void RandomAnimatorController::Update() {
    if (picked_) return;
    picked_ = true;
    auto* animator = GetComponent<AnimationController>();
    if (const auto* set = PickRandom(runtimeAnimatorControllers, *this, "runtimeAnimatorControllers"); set && animator)
        animator->SetControllerSet(*set);
}

}  // namespace medley
