#pragma once
#include "engine/core/Component.h"

namespace medley {

class CanvasGroup;

// Fades a UI group in whenever its object is enabled, or in and out on request, on unscaled time
// so that it also runs in a paused game. One fade at a time: a new one replaces a running one.
class CanvasGroubAlphaAnim : public Component {
public:
    // Scene settings.
    float timeAll = 0.5f;
    // Taken from its own object when not set.
    Ref<CanvasGroup> canvasGroup;

    void Awake() override;
    void OnEnable() override;

    void FadeIn();
    // With disappear the object switches itself off at the end.
    void FadeOut(bool disappear);
    CanvasGroup* ReturnCanvasGroup() const { return canvasGroup.get(); }

private:
    void StartFade(float from, float to, bool disappear);
    Sequence Fade(float from, float to, bool disappear);

    SequenceId fade_;
};

}  // namespace medley
