/*
 * Blends an image's colour from a first to a second and back, one step a frame. Both public
 * effects go through Flash, which finds the image, resets the clock and starts the Blend sequence.
 */
#include "game/effects/DamageImageEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace medley {

void DamageImageEffect::Start() {
    if (!myimage) myimage = gameObject().GetComponent<Image>();
}

void DamageImageEffect::DamageEffect() { Flash(colorTranspaarent, myColor); }

void DamageImageEffect::GoldEffect() { Flash(colorTranspaarent2, myColor2); }

void DamageImageEffect::Flash(glm::vec4 first, glm::vec4 second) {
    // Looked up here too, so a flash asked for before Start still finds its image.
    if (!myimage) myimage = gameObject().GetComponent<Image>();
    if (!myimage) {
        Log::Debug("DamageImageEffect on " + gameObject().name + ": no image set or on the object; no flash");
        return;
    }
    currentTime = 0.0f;
    StartSequence(Blend(first, second));
}

Sequence DamageImageEffect::Blend(glm::vec4 first, glm::vec4 second) {
    // Stays false when duration is zero or less: neither loop runs, nothing is divided by
    // duration, and the image keeps its colour.
    bool blended = false;
    while (currentTime < duration) {
        // The colour is set before the clock moves, so a flash opens on exactly the first colour.
        // With a duration of 0.2 and frames of 0.06, the weights are 0, 0.3, 0.6 and 0.9.
        myimage->SetColor(glm::mix(first, second, currentTime / duration));
        currentTime += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        blended = true;
        co_await NextFrame();
    }
    currentTime = 0.0f;
    while (currentTime < duration) {
        myimage->SetColor(glm::mix(second, first, currentTime / duration));
        currentTime += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        co_await NextFrame();
    }
    // The last blend frame stops a step short of the first colour; a faint tint left over the
    // whole screen would stay until the next flash.
    if (blended) myimage->SetColor(first);
}

}  // namespace medley
