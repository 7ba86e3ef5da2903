/*
 * OnEnable settles which image to use and starts Flash, a coroutine that recolours it once a frame
 * through a rising and a falling half, then deactivates the object.
 */
#include "game/effects/AnimateImageAlpha.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void AnimateImageAlpha::OnEnable() {
    if (!image) image = gameObject().GetComponent<Image>();
    if (!image) {
        Log::Debug("AnimateImageAlpha on " + gameObject().name + ": no image set or on the object; no flash");
        return;
    }
    StartSequence(Flash());
}

Sequence AnimateImageAlpha::Flash() {
    const glm::vec4 clear(0.0f), white(1.0f);
    for (const bool up : {true, false}) {
        for (float t = 0.0f; t < timeTo;) {
            // The clock moves before the colour is set, so each half ends exactly on its target:
            // with timeTo 0.5 and 0.2 s frames, k runs 0.4, 0.8, 1. A timeTo of 0 skips both
            // halves and the object goes off at once.
            t += Time::unscaledDeltaTime();
            const float k = EffectPhase(t, timeTo);
            image->SetColor(up ? glm::mix(clear, white, k) : glm::mix(white, clear, k));
            co_await NextFrame();
        }
    }
    gameObject().SetActive(false);
}

}  // namespace medley
