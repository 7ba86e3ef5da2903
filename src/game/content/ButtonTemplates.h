#pragma once
#include "engine/core/Scene.h"
#include "game/core/PlayerState.h"

namespace medley {

// The HUD's row of state buttons and one button template per state.
class ButtonTemplates {
public:
    static constexpr float kButtonSize = 120.0f;

    // The row's holder object, under a screen canvas of its own.
    static GameObject& Holder(Scene& scene);
    static Template StateButton(PlayerState state);
};

}  // namespace medley
