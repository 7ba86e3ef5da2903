#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// A water lane.
class SwimmingArea : public GroundArea {
public:
    SwimmingArea() : GroundArea(PlayerState::swimming) {}
};

}  // namespace medley
