#pragma once
#include <memory>
#include <vector>

#include "engine/anim/ControllerSet.h"
#include "engine/core/Component.h"

namespace medley {

// Gives the animation controller on its object one of a list of animation sets, picked at random
// on the first frame. The list must not be empty.
class RandomAnimatorController : public Component {
public:
    std::vector<std::shared_ptr<const ControllerSet>> runtimeAnimatorControllers;

    void Update() override;

private:
    bool picked_ = false;
};

}  // namespace medley
