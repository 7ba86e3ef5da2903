#pragma once
#include "game/core/GroundArea.h"

namespace medley {

// Plain running ground.
class NormalRunnnig : public GroundArea {
public:
    NormalRunnnig() : GroundArea(PlayerState::runningNormal) {}
};

}  // namespace medley
