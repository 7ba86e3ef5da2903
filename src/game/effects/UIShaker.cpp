/*
 * Plays an endless series of three-part swings by writing the element's z angle each frame.
 * StartEffect keeps the sequence id, and PauseEffect, also run on disabling, stops that sequence
 * and then levels the element.
 */
#include "game/effects/UIShaker.h"

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void UIShaker::OnEnable() {
    pause_ = delay;
    if (startAutomaticly) StartEffect();
}

void UIShaker::OnDisable() { PauseEffect(); }

void UIShaker::StartEffect() { effectCorotine = StartSequence(Shake()); }

void UIShaker::PauseEffect() {
    if (effectCorotine) StopSequence(effectCorotine);
    effectCorotine = {};
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void UIShaker::SetAngle(float z) {
    glm::vec3 euler = transform().localEulerAngles();
    euler.z = z;
    transform().SetLocalEulerAngles(euler);
}

Sequence UIShaker::Shake() {
    struct Swing {
        float from, to, length;
    };
    for (;;) {
        // Rebuilt for each shake, so new angles or a new duration apply from the next one. Each
        // swing starts at the angle where the one before ended, so there is no jump; a duration of
        // 1 gives 0.25, 0.5 and 0.25 s.
        const std::array<Swing, 3> swings{{{0.0f, fromAngle, duration * 0.25f},
                                           {fromAngle, toAngle, duration * 0.5f},
                                           {toAngle, 0.0f, duration * 0.25f}}};
        for (const Swing& swing : swings) {
            for (float t = 0.0f; t < swing.length;) {
                t += Time::unscaledDeltaTime();
                SetAngle(glm::mix(swing.from, swing.to, EffectPhase(t, swing.length)));
                co_await NextFrame();
            }
        }
        co_await WaitRealtime(pause_);
    }
}

}  // namespace medley
