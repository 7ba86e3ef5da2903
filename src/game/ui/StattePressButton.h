#pragma once
#include "engine/core/Component.h"
#include "game/core/PlayerState.h"

namespace medley {

// One state button of the HUD row.
class StattePressButton : public Component {
public:
    PlayerState playerState = PlayerState::idle;

    // Makes the button resizeValue by resizeValue units; may run before its first frame.
    void ResizeRect(float resizeValue);
};

}  // namespace medley
