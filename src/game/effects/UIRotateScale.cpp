/*
 * Enabling starts a sequence that turns and scales the image's transform once, frame by frame, and
 * then ends. The sequence id is kept so that PauseEffect can stop it part-way.
 */
#include "game/effects/UIRotateScale.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/EffectPhase.h"

namespace medley {

void UIRotateScale::OnEnable() { StartEffect(); }

void UIRotateScale::StartEffect() {
    if (!image) {
        Log::Debug("UIRotateScale on " + gameObject().name + ": no image set; nothing spins");
        return;
    }
    effectCorotine = StartSequence(SpinIn());
}

void UIRotateScale::PauseEffect() {
    if (effectCorotine) StopSequence(effectCorotine);
    effectCorotine = {};
}

// The clock moves after each step, so the first frame shows scale 0 and the last just short of 1.
Sequence UIRotateScale::SpinIn() {
    Transform& rect = image->transform();
    for (float t = 0.0f; t < duration;) {
        const float dt = Time::deltaTime();
        glm::vec3 euler = rect.localEulerAngles();
        // The turning rate falls in a straight line with the time left: with a duration of 1.5 it
        // is 750 degrees a second at t = 0 and 250 at t = 1.
        euler.z += dt * (duration - t) * 500.0f;
        rect.SetLocalEulerAngles(euler);
        rect.SetLocalScale(glm::vec3(EffectPhase(t, duration)));
        t += dt;
        co_await NextFrame();
    }
}

}  // namespace medley
