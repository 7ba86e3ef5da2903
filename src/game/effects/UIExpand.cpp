/*
 * Runs one endless sequence that scales the element. Enabling stops the remembered run before
 * starting the next, so two never compete for the scale.
 */
#include "game/effects/UIExpand.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void UIExpand::OnEnable() {
    if (rotine) StopSequence(rotine);
    pause_ = delay;
    rotine = StartSequence(Breathe());
}

Sequence UIExpand::Breathe() {
    // Read once per run: later cycles all start from and return to this scale.
    const glm::vec3 from = transform().localScale();
    for (;;) {
        for (const bool growing : {true, false}) {
            for (float t = 0.0f; t < duration;) {
                t += Time::unscaledDeltaTime();
                const float k = EffectPhase(t, duration);
                transform().SetLocalScale(glm::mix(from, toSize, growing ? k : 1.0f - k));
                co_await NextFrame();
            }
        }
        co_await WaitRealtime(pause_);
    }
}

}  // namespace medley
