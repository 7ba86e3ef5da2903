#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class UnlockSkillPanel;

// The HUD. For now it keeps what it was last told to show; the panels, labels and bars come with
// the HUD itself.
class UIManager : public Component {
public:
    static inline Ref<UIManager> instance;

    // The backdrop behind the state buttons, shown while a tutorial wait is open.
    Ref<GameObject> controllsBGImage;
    Ref<UnlockSkillPanel> unlockSkillPanel;

    void Awake() override {
        if (!instance) instance = this;
    }

    void UpdateCoinsAmount(int amount) { shownCoins = amount; }
    void UpdateLevelNumber(int level) { shownLevel = level; }
    void UpdateProgressSlider(float value) { progress = value; }
    void UpdateBonusSliderValue(float fill, int multiplier) {
        bonusFill = fill;
        bonusMultiplier = multiplier;
    }
    void SetWinPanelScore(int score) { winScore = score; }
    void ShowWinPanel() { winPanelShown = true; }
    void ShowLossPanel() { lossPanelShown = true; }
    void PlayTransitionParticle() {}
    void DisableInGamePanel() { inGamePanelShown = false; }

    int shownCoins = 0;
    int shownLevel = 0;
    float progress = 0.0f;
    float bonusFill = 0.0f;
    int bonusMultiplier = 1;
    int winScore = 0;
    bool winPanelShown = false;
    bool lossPanelShown = false;
    bool inGamePanelShown = true;
};

}  // namespace medley
