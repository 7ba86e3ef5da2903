/*
 * Holds the fixed table of jumps and finds a row by jump type or by racer state, giving null when
 * none matches.
 */
#include "game/characters/JumpMove.h"

namespace medley {

namespace {
// In each row waitAfterTakeOff is at least duration, so the racer does not run on mid-arc.
// Gymnastics lasts 0.15 + 1.85 = 2.0 seconds for the player and 0.25 + 1.75 = 2.0 for an opponent.
constexpr JumpMove kJumps[] = {
    {JumpType::air, PlayerState::jumpingInAir, "air", "jumpair", false,
     {0.0f, 0.75f, 1.0f, 1.01f}, {0.0f, 1.0f, 1.0f, 1.01f}},
    {JumpType::obstacle, PlayerState::jumpingObstacle, "obstacle", "jumpobstacle", true,
     {0.0f, 0.85f, 2.0f, 2.25f}, {0.0f, 1.25f, 2.0f, 2.5f}},
    {JumpType::gymnastics, PlayerState::gymnastics, "gymnastics", "gymnastics", false,
     {0.15f, 0.65f, 1.85f, 1.85f}, {0.25f, 0.5f, 1.75f, 1.75f}},
};
}  // namespace

const JumpMove* JumpMove::Of(JumpType type) {
    for (const JumpMove& move : kJumps)
        if (move.type == type) return &move;
    return nullptr;
}

const JumpMove* JumpMove::ForState(PlayerState state) {
    for (const JumpMove& move : kJumps)
        if (move.state == state) return &move;
    return nullptr;
}

}  // namespace medley
