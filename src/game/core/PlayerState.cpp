/*
 * Maps race states to their names and stored integers back to states.
 */
#include "game/core/PlayerState.h"

namespace medley {

std::string_view ToString(PlayerState state) {
    switch (state) {
        case PlayerState::idle: return "idle";
        case PlayerState::runningNormal: return "runningNormal";
        case PlayerState::jumpingObstacle: return "jumpingObstacle";
        case PlayerState::jumpingInAir: return "jumpingInAir";
        case PlayerState::swimming: return "swimming";
        case PlayerState::endLine: return "endLine";
        case PlayerState::skateBoard: return "skateBoard";
        case PlayerState::gymnastics: return "gymnastics";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

std::optional<PlayerState> PlayerStateFromInt(int value) {
    // The upper bound is gymnastics, the last state, and must grow with the enum: 7 converts, 8
    // gives nothing.
    if (value < 0 || value > 7) return std::nullopt;
    return static_cast<PlayerState>(value);
}

}  // namespace medley
