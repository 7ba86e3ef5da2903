#pragma once
#include "engine/core/Scene.h"
#include "game/core/PlayerState.h"

namespace medley {

class StattePressButton;

// The HUD's row of state buttons and one button template per state.
class ButtonTemplates {
public:
    static constexpr float kButtonSize = 120.0f;

    // The row's holder object along the bottom of the HUD canvas.
    static GameObject& Holder(Scene& scene, Transform& canvas);
    static Template StateButton(PlayerState state);
    // One flash of a ring round the button and a pop of its picture: this was the right one.
    static void PulseRight(StattePressButton& button);
};

}  // namespace medley
