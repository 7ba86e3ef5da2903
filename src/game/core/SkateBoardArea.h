#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// A skate lane.
class SkateBoardArea : public GroundArea {
public:
    SkateBoardArea() : GroundArea(PlayerState::skateBoard) {}
};

}  // namespace medley
