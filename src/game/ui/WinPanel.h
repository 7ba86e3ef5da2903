#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Text;

// The panel after a won race: shows the level's base coins, offers the next-level button after a
// moment, and on the press pays the coins out, fades to white and loads the next level.
class WinPanel : public Component {
public:
    static inline Ref<WinPanel> ins;

    static constexpr float kNextButtonDelay = 1.4f;
    static constexpr float kCoinFeedbackSeconds = 2.25f;
    static constexpr float kFadeSeconds = 0.5f;

    // Scene settings.
    Ref<Text> defaultWinText;
    // Expected inactive in the scene.
    Ref<GameObject> netLevelButton;
    // Switched on when the payout begins; carries the coin feedback.
    Ref<GameObject> coinsBonus;

    int initialValue = 1;

    void OnEnable() override;
    void Start() override;

    void SetInitialValue(int value);
    void OnNextLevelButtonPressed();

private:
    Sequence ShowNextButton();
    Sequence PayAndReload();

    // The payout runs once, however many presses or ad rewards arrive.
    bool paying_ = false;
};

}  // namespace medley
