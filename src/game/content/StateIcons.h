#pragma once
#include <memory>

#include "game/core/PlayerState.h"

namespace medley {

class Sprite;

// The state buttons' pictures, painted once in code: a runner, a hurdle, a swimmer in the waves, a
// skateboard, a vaulting box, and a long-jump arc into the sand. White on a dark rim, so they read
// on the button face and take a tint.
class StateIcons {
public:
    static constexpr int kPixels = 128;

    // The picture of a state; idle and the finish line show the runner.
    static std::shared_ptr<const Sprite> For(PlayerState state);
};

}  // namespace medley
