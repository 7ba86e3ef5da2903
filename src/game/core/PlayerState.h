#pragma once
#include <optional>
#include <string_view>

namespace medley {

// Stored in scene data as ints, so the numbers never change.
enum class PlayerState : int {
    idle = 0,
    runningNormal = 1,
    jumpingObstacle = 2,
    jumpingInAir = 3,
    swimming = 4,
    endLine = 5,
    skateBoard = 6,
    gymnastics = 7,
};

std::string_view ToString(PlayerState state);
// Unknown numbers give nothing rather than a value outside the enum.
std::optional<PlayerState> PlayerStateFromInt(int value);

}  // namespace medley
