#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/effects/IUiEffect.h"

namespace medley {

class Image;

// Spins an image in while it grows from nothing: the spin slows to a stop as the scale nears 1,
// over duration of game time. Starts when enabled; paused, it stays where it got to.
class UIRotateScale : public Component, public IUiEffect {
public:
    // Scene settings.
    float duration = 1.5f;
    Ref<Image> image;

    void OnEnable() override;
    void PauseEffect() override;
    void StartEffect() override;

    SequenceId effectCorotine;

private:
    Sequence SpinIn();
};

}  // namespace medley
