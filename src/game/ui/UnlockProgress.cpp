/*
 * Each time it is enabled, sets the words and starts the bar's fill from the panel's
 * skillProgressStill and skillFillAmount, so both must be set by then.
 */
#include "game/ui/UnlockProgress.h"

#include <cmath>
#include <string>

#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UnlockSkillPanel.h"

namespace medley {

void UnlockProgress::OnEnable() {
    if (!panel) return;
    const bool still = panel->skillProgressStill;
    const float share = still ? panel->skillFillAmount : 1.0f;
    // Rounded, not truncated: 0.666 reads 67%, not 66%.
    if (words) words->SetText(still ? std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "% unlocked"
                                    : "Unlocked! Use it in the next race");
    if (bar) {
        bar->SetFillAmount(0.0f);
        Tweens::FillAmount(*bar, share, UnlockSkillPanel::kFillSeconds);
    }
}

}  // namespace medley
