#pragma once
#include "engine/core/Component.h"

namespace medley {

// Circles its object about the world's up axis through a target, turning it with the circle.
// The step is per frame, not per second, so it goes on while the game is paused and turns faster
// at a higher frame rate.
class RotateAround : public Component {
public:
    Ref<GameObject> target;  // its transform is the pivot
    float speed = 1.0f;  // degrees a frame

    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace medley
