/*
 * FadeIn and FadeOut both go through StartFade, which swaps the sequence held in fade_ for a new
 * Fade; that coroutine sets the group's alpha once a frame.
 */
#include "game/effects/CanvasGroubAlphaAnim.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace medley {

void CanvasGroubAlphaAnim::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
}

void CanvasGroubAlphaAnim::OnEnable() { FadeIn(); }

void CanvasGroubAlphaAnim::FadeIn() { StartFade(0.0f, 1.0f, false); }

// A fade starts from its fixed end, not from the current alpha: called halfway through a fade-in,
// this one starts from 1.
void CanvasGroubAlphaAnim::FadeOut(bool disappear) { StartFade(1.0f, 0.0f, disappear); }

void CanvasGroubAlphaAnim::StartFade(float from, float to, bool disappear) {
    if (!canvasGroup) {
        Log::Debug("CanvasGroubAlphaAnim on " + gameObject().name + ": no CanvasGroup set or on the object; no fade");
        return;
    }
    StopSequence(fade_);
    fade_ = StartSequence(Fade(from, to, disappear));
}

Sequence CanvasGroubAlphaAnim::Fade(float from, float to, bool disappear) {
    float t = 0.0f;
    while (t <= timeAll) {
        t += Time::unscaledDeltaTime();
        // With timeAll 0 the loop still runs once, and the 1.0 used here avoids dividing by zero.
        canvasGroup->SetAlpha(glm::mix(from, to, timeAll > 0.0f ? std::clamp(t / timeAll, 0.0f, 1.0f) : 1.0f));
        co_await NextFrame();
    }
    // Sets the end value even when a negative timeAll skips the loop.
    canvasGroup->SetAlpha(to);
    if (disappear) gameObject().SetActive(false);
}

}  // namespace medley
