/*
 * Drives an endless pulse of the element's uniform scale. StartEffect launches the sequence and
 * keeps its id; PauseEffect, which disabling also calls, uses that id to stop it and then sets the
 * scale to 1, wherever the pulse had got to.
 */
#include "game/effects/UIPulsingEffect.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void UIPulsingEffect::OnEnable() {
    pause_ = delay;
    if (startAutomaticly) StartEffect();
}

void UIPulsingEffect::OnDisable() { PauseEffect(); }

void UIPulsingEffect::StartEffect() { effectCorotine = StartSequence(Pulse()); }

void UIPulsingEffect::PauseEffect() {
    if (effectCorotine) StopSequence(effectCorotine);
    effectCorotine = {};
    transform().SetLocalScale(glm::vec3(1.0f));
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

Sequence UIPulsingEffect::Pulse() {
    for (;;) {
        for (const bool growing : {true, false}) {
            // Read afresh for each half: a duration of 2 gives 1 s of swelling and 1 s of
            // shrinking.
            const float length = duration * 0.5f;
            for (float t = 0.0f; t < length;) {
                t += Time::deltaTime();
                const float k = EffectPhase(t, length);
                transform().SetLocalScale(glm::vec3(glm::mix(1.0f, scaleMultiplier, growing ? k : 1.0f - k)));
                co_await NextFrame();
            }
        }
        co_await Wait(pause_);
    }
}

}  // namespace medley
