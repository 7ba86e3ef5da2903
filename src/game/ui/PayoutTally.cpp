/*
 * Waits for the panel's payout to become non-negative, then latches the amount and the starting
 * balance once, so later changes to either don't disturb the count.
 */
#include "game/ui/PayoutTally.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"

namespace medley {

void PayoutTally::LateUpdate() {
    if (started_ || !panel || panel->payoutAmount() < 0) return;
    started_ = true;
    from_ = UIManager::instance ? UIManager::instance->currentCoinsCount : 0;
    amount_ = panel->payoutAmount();
    if (view) view->SetActive(true);
    Show();
}

void PayoutTally::Land() {
    if (!started_) return;
    // Capped, so extra landings cannot show more than the payout.
    landed_ = std::min(landed_ + 1, std::max(coins, 1));
    Show();
    if (amountText) {
        Transform& t = amountText->transform();
        t.SetLocalScale(glm::vec3(1.0f));
        Tweens::PunchScale(t, glm::vec3(0.18f), 0.2f);
    }
}

void PayoutTally::Show() {
    // Multiplying first keeps the last step exact: 50 over 8 coins shows 18 after three and 50
    // after eight.
    shown_ = amount_ * landed_ / std::max(coins, 1);
    if (amountText) amountText->SetText("+" + std::to_string(shown_));
    if (counterText) counterText->SetText(std::to_string(from_ + shown_));
}

}  // namespace medley
