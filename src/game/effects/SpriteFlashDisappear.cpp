/*
 * Enabling the object starts one sequence that first blinks the sprite, then fades it out, setting
 * a colour each frame. With the default four flashes that takes about 4 × 0.8 + 0.5 = 3.7 s.
 */
#include "game/effects/SpriteFlashDisappear.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void SpriteFlashDisappear::OnEnable() {
    if (!spriteRenderer) {
        Log::Debug("SpriteFlashDisappear on " + gameObject().name + ": no spriteRenderer set; no blink");
        return;
    }
    StartSequence(BlinkAndVanish());
}

Sequence SpriteFlashDisappear::BlinkAndVanish() {
    // Blinking lowers only the alpha, while the final fade heads for all zeros, so the colour
    // darkens as it clears.
    const glm::vec4 white(1.0f), blink(1.0f, 1.0f, 1.0f, 0.5f), clear(0.0f);
    for (int counter = 0; counter < flashesCount; ++counter) {
        for (const bool out : {true, false}) {
            float t = 0.0f;
            do {
                // On the game clock a stopped game adds nothing to t, so the blink holds here.
                t += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
                const float k = EffectPhase(t, kBlinkSeconds);
                spriteRenderer->SetColor(out ? glm::mix(white, blink, k) : glm::mix(blink, white, k));
                co_await NextFrame();
            } while (t < kBlinkSeconds);
        }
    }
    float t = 0.0f;
    do {
        t += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        spriteRenderer->SetColor(glm::mix(white, clear, EffectPhase(t, kVanishSeconds)));
        co_await NextFrame();
    } while (t < kVanishSeconds);
}

}  // namespace medley
