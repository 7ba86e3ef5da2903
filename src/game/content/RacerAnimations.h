#pragma once
#include <memory>
#include <vector>

#include "engine/anim/ControllerSet.h"

namespace medley {

// The racers' animation sets. Every variant drives the same parameters; they differ in cadence
// so that racers next to each other do not move in lockstep.
class RacerAnimations {
public:
    static const std::vector<std::shared_ptr<const ControllerSet>>& Variants();
};

}  // namespace medley
