#pragma once
#include "engine/core/Component.h"
#include "game/effects/IUiEffect.h"

namespace medley {

// Swells its element to scaleMultiplier and back over duration, then rests for delay, for ever, on
// game time. Paused or disabled, it is left at its own size.
class UIPulsingEffect : public Component, public IUiEffect {
public:
    // Scene settings.
    float duration = 0.0f;
    float delay = 0.0f;
    float scaleMultiplier = 1.15f;
    bool startAutomaticly = false;

    void OnEnable() override;
    void OnDisable() override;
    void PauseEffect() override;
    void StartEffect() override;
    // The duration counts from the next half of a pulse, the delay from the next enabling.
    void ChangeDuration(float duration, float delay);

    SequenceId effectCorotine;

private:
    Sequence Pulse();

    float pause_ = 0.0f;
};

}  // namespace medley
