#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Text;
class WinPanel;

// The win card's payout as the player sees it: once the payout begins it shows the amount, counted
// up as each coin of the burst lands, and the HUD's counter ticks up with it. It only shows: the
// coins are credited where the win panel credits them, and the counter then reads the stored
// balance, which is what it has counted up to.
class PayoutTally : public Component {
public:
    Ref<WinPanel> panel;
    // Shown when the payout begins.
    Ref<GameObject> view;
    Ref<Text> amountText;
    // The HUD's coin counter.
    Ref<Text> counterText;
    int coins = 1;

    void LateUpdate() override;
    // One more coin in the counter.
    void Land();
    int shown() const { return shown_; }

private:
    void Show();

    bool started_ = false;
    int from_ = 0;
    int amount_ = 0;
    int landed_ = 0;
    int shown_ = 0;
};

}  // namespace medley
