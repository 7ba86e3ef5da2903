#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace medley {

// Slides its children (the lighter ripple lines on a pool) along z at a steady speed, each
// wrapping round within [0, length), so the water is seen to move. On scaled time: a paused game
// holds it still. Only looks.
class WaterRipples : public Component {
public:
    float length = 10.0f;
    float speed = -0.8f;  // along z, metres a second

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<float> startZ_;
};

}  // namespace medley
