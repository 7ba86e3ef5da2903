#include "game/tutorial/HintAnimateCanvas.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace medley {

namespace {
// Where the hint's picture rests under the pulsed object.
constexpr glm::vec2 kChildRest{25.0f, -50.0f};
}  // namespace

void HintAnimateCanvas::OnEnable() {
    if (startAutamticly) StartAnimation();
}

void HintAnimateCanvas::StartAnimation() { StartSequence(Pulse()); }

// Unlike the hand's phases, each step shows the elapsed time before adding the frame's step, and
// the limits are inclusive.
Sequence HintAnimateCanvas::Pulse() {
    const auto blend = [this](float from, float to, float elapsed, float seconds) {
        canvasGroup->SetAlpha(glm::mix(from, to, elapsed / seconds));
        return elapsed + Time::deltaTime();
    };
    for (int i = 0; i < flashsCount; ++i) {
        for (float t = 0.0f; t <= flashTime; co_await NextFrame()) t = blend(1.0f, kLowAlpha, t, flashTime);
        for (float t = 0.0f; t <= flashTime; co_await NextFrame()) t = blend(kLowAlpha, 1.0f, t, flashTime);
    }
    for (float t = 0.0f; t <= kFadeSeconds; co_await NextFrame()) t = blend(1.0f, 0.0f, t, kFadeSeconds);
    canvasGroup->SetAlpha(0.0f);
    if (!transform().children().empty()) {
        RectTransform& child = RectTransform::Of(transform().children().front()->gameObject());
        child.transform().SetLocalScale(glm::vec3(1.0f));
        child.SetAnchoredPosition(kChildRest);
    }
}

}  // namespace medley
