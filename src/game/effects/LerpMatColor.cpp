/*
 * OnEnable checks that the object has a MeshRenderer and starts FadeIn, which blends the
 * material's colour once a frame.
 */
#include "game/effects/LerpMatColor.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void LerpMatColor::OnEnable() {
    if (!gameObject().GetComponent<MeshRenderer>()) {
        Log::Debug("LerpMatColor on " + gameObject().name + ": no MeshRenderer on the object; no fade");
        return;
    }
    StartSequence(FadeIn());
}

Sequence LerpMatColor::FadeIn() {
    // Dereferenced without a test: OnEnable starts this sequence only when the renderer exists.
    MeshRenderer& mesh = *gameObject().GetComponent<MeshRenderer>();
    const glm::vec4 clear(0.0f), white(1.0f);
    float t = 0.0f;
    do {
        t += Time::deltaTime();
        // All four channels rise together, so the mesh brightens as it turns opaque: 0.1 s in, k
        // is 0.25 and the colour is 0.25 in each channel.
        mesh.material().color = glm::mix(clear, white, EffectPhase(t, kFadeSeconds));
        co_await NextFrame();
    } while (t < kFadeSeconds);
    mesh.material().color = white;
}

}  // namespace medley
