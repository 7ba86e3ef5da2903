#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// A lane with hurdles.
class ObstacleJump_Area : public GroundArea {
public:
    ObstacleJump_Area() : GroundArea(PlayerState::jumpingObstacle) {}
};

}  // namespace medley
