#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// A long-jump run-up and pit.
class AirJump_Area : public GroundArea {
public:
    AirJump_Area() : GroundArea(PlayerState::jumpingInAir) {}
};

}  // namespace medley
