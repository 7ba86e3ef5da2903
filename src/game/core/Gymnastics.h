#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// A vaulting lane.
class Gymnastics : public GroundArea {
public:
    Gymnastics() : GroundArea(PlayerState::gymnastics) {}
};

}  // namespace medley
