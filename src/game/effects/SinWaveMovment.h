#pragma once
#include "engine/core/Component.h"

namespace medley {

// Moves its object up and down with a sine velocity: each frame adds magnitude × sin(t × speed)
// to its height, so it rises and falls over a rest point of its own rather than round its start.
// The step is per frame; magnitude is what one frame adds at the crest.
class SinWaveMovment : public Component {
public:
    float magnitude = 0.15f;
    // Drawn at the first frame from [0.5, 1.2], so neighbours drift out of step.
    float speed = 1.0f;

    void Update() override;

private:
    bool speedDrawn_ = false;
};

}  // namespace medley
