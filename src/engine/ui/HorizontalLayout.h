#pragma once
#include "engine/core/Component.h"

namespace medley {

// Lays out its active children in a row centred on its own rect, in child order, each at its own
// width. Runs after the frame's updates, so rows whose buttons are made during play settle before
// the next input.
class HorizontalLayout : public Component {
public:
    float spacing = 12.0f;

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace medley
