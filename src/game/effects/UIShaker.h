#pragma once
#include "engine/core/Component.h"
#include "game/effects/IUiEffect.h"

namespace medley {

// Rocks its element about z: to fromAngle, across to toAngle, back to 0 in a quarter, a half and a
// quarter of duration, then rests for delay. On real time, so it goes on in a paused game.
class UIShaker : public Component, public IUiEffect {
public:
    // Scene settings.
    float duration = 0.0f;
    float delay = 0.0f;
    float fromAngle = 0.0f;
    float toAngle = 0.0f;
    bool startAutomaticly = false;

    void OnEnable() override;
    void OnDisable() override;
    void PauseEffect() override;
    void StartEffect() override;

    // The running shake: a second start leaves the first running and remembers only the newest.
    SequenceId effectCorotine;

private:
    Sequence Shake();
    void SetAngle(float z);

    // The rest between shakes, taken from delay when the element is enabled.
    float pause_ = 0.0f;
};

}  // namespace medley
