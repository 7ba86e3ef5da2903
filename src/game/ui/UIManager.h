#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace medley {

class Image;
class ParticleEffect;
class RectTransform;
class Text;
class UnlockSkillPanel;
class WinPanel;

// The HUD singleton: main menu, in-game holder, panels, labels, bars, blocker and fade. It keeps
// no game state beyond the last coin count; the race and the game manager push values into it.
class UIManager : public Component {
public:
    static inline Ref<UIManager> instance;

    static constexpr float kInGameDelay = 0.7f;
    static constexpr float kBonusTweenSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // Scene settings.
    Ref<GameObject> mainMenuHolder;
    Ref<GameObject> inGameHolder;
    Ref<WinPanel> winPanel;
    Ref<GameObject> lossPanel;
    // Says what lost the race.
    Ref<Text> lossReasonText;
    Ref<Text> coinsValueText;
    Ref<Image> progressSlideImage;
    Ref<Text> currentLevelText;
    Ref<Text> winPanelLevelText;
    Ref<RectTransform> playerImageRect;
    Ref<RectTransform> enemyImageRect;
    // Anchored x of an avatar at progress 0 and at progress 1.
    glm::vec2 avatarMoveRange{0.0f, 300.0f};
    Ref<Image> bonusSliderImage;
    Ref<Text> bonusText;
    // Anchored y of the bonus text at fill 0 and at fill 1.
    glm::vec2 moveBonusTextRange{-145.0f, 145.0f};
    Ref<UnlockSkillPanel> unlockSkillPanel;
    Ref<GameObject> uiBlocker;
    Ref<Image> fadeImage;
    Ref<ParticleEffect> smokeTransition;
    // Behind the state buttons during a tutorial wait; the buttons switch it themselves.
    Ref<GameObject> controllsBGImage;
    // On the dim: names the button the hand points at.
    Ref<Text> controllsHintText;

    int currentCoinsCount = 0;

    void Awake() override;

    void UpdateCoinsAmount(int value);
    void UpdateLevelNumber(int value);
    void UpdateBonusSliderValue(float value, int multiPlayer);
    void UpdateProgressSlider(float value);
    void UpdateEnemyAvatarProgress(float value);

    void OnStartButtonPressed();
    void OnRestartButtonPressed();
    // The win panel's own handler carries the next-level flow.
    void OnNextButtonPressed() {}

    void ShowWinPanel();
    void SetWinPanelScore(int value);
    void PlayTransitionParticle();
    void ShowLossPanel();
    // What lost the race; the first cause told in a race is the one the loss panel names (a
    // player who trips loses even if an opponent crosses the line before the panel shows).
    enum class LossCause { opponent, trip, fall };
    void NoteLossCause(LossCause cause);
    void DisableInGamePanel();
    void ActivateUIBlockerState(bool value);
    void AcivateFAdeImage();

    // The anchored x of an avatar for a progress (clamped to 0..1).
    float AvatarX(float progress) const;

private:
    Sequence ShowInGameHolder();
    // A HUD missing one of its parts still runs; the part's calls log what is missing.
    template <class T> T* Need(const Ref<T>& ref, const char* field);

    std::vector<std::string> reported_;
    std::optional<LossCause> lossCause_;

    Tween bonusFillTween_;
    Tween bonusTextTween_;
};

}  // namespace medley
