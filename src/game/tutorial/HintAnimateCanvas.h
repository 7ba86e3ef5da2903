#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class CanvasGroup;

// Pulses a UI group's opacity a few times, then fades it out and puts its object's first child
// back where the hint sits. It keeps no handle: two pulses started together both run.
class HintAnimateCanvas : public Component {
public:
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kLowAlpha = 0.6f;

    // Scene setting.
    Ref<CanvasGroup> canvasGroup;
    int flashsCount = 4;
    // Seconds of each half of a pulse.
    float flashTime = 0.4f;
    // Scene setting: pulse every time the component is enabled.
    bool startAutamticly = false;

    void OnEnable() override;
    void StartAnimation();

private:
    Sequence Pulse();
};

}  // namespace medley
