/*
 * Each run swaps the image's sprite and lowers its alpha every frame until the clock reaches
 * duration, then deactivates the object. An empty sprite list still fades.
 */
#include "game/effects/UITextureAnimate.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void UITextureAnimate::OnEnable() { StartEffect(); }

void UITextureAnimate::StartEffect() {
    if (!image) {
        Log::Debug("UITextureAnimate on " + gameObject().name + ": no image set; nothing plays");
        return;
    }
    StartSequence(Animate());
}

Sequence UITextureAnimate::Animate() {
    const glm::vec4 white(1.0f), clear(1.0f, 1.0f, 1.0f, 0.0f);
    for (float t = 0.0f; t < duration;) {
        if (!sprites.empty()) {
            // The modulo also covers a starting number beyond the list; with 4 sprites, 5 shows
            // sprite 1.
            image->SetSprite(sprites[static_cast<size_t>(currentNumber) % sprites.size()]);
            currentNumber = (currentNumber + 1) % static_cast<int>(sprites.size());
        }
        image->SetColor(glm::mix(white, clear, EffectPhase(t, duration)));
        // Moved on after drawing, so the first frame is drawn at time 0.
        t += Time::deltaTime();
        co_await NextFrame();
    }
    gameObject().SetActive(false);
}

}  // namespace medley
