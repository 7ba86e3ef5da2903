#pragma once
#include "engine/core/Component.h"

namespace medley {

// Switches its object off a while after its first frame, on scaled time. Once in the object's
// life: enabling it again does not start another wait.
class DisableAfter : public Component {
public:
    float disapperAfter = 3.0f;  // seconds

    void Start() override;

private:
    Sequence WaitAndDisable();
};

}  // namespace medley
