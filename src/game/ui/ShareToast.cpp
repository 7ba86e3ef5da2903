/*
 * Puts the share answer up at full alpha and times its fade. Show resets the clock, and Update
 * runs it until the view is hidden.
 */
#include "game/ui/ShareToast.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace medley {

std::string ShareToast::WordsFor(ShareResult result, const std::string& chosenApp) {
    if (result != ShareResult::Shared) return "Not shared";
    // The platforms without a sheet keep the picture as a file.
    return chosenApp == "file" ? "Picture saved" : "Shared!";
}

void ShareToast::Awake() {
    if (!instance) instance = this;
}

void ShareToast::Show(ShareResult result, const std::string& chosenApp) {
    if (words) words->SetText(WordsFor(result, chosenApp));
    if (view) view->SetActive(true);
    if (group) group->SetAlpha(1.0f);
    shownFor_ = 0.0;
}

void ShareToast::Update() {
    if (shownFor_ < 0.0) return;
    shownFor_ += Time::unscaledDeltaTime();
    // Negative for the first 1.6 seconds, so the clamp holds alpha at 1. At 1.75 seconds fading is
    // 0.15 and alpha 0.5; at 1.9 the view goes off.
    const double fading = shownFor_ - kShowSeconds;
    if (group) group->SetAlpha(static_cast<float>(std::clamp(1.0 - fading / kFadeSeconds, 0.0, 1.0)));
    if (fading < kFadeSeconds) return;
    shownFor_ = -1.0;
    if (view) view->SetActive(false);
}

}  // namespace medley
