/*
 * Takes values and commands from the race and the menus and turns them into changes on the HUD.
 * Nearly every scene reference goes through Need, so a part that is not set is logged and skipped
 * while the rest of the call goes on. Progress and bonus fill are mapped linearly onto positions,
 * and the loss panel names the cause noted before it opens.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Platform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/WinPanel.h"

namespace medley {

namespace {
float Lerp01(glm::vec2 range, float t) {
    // Holding t to 0..1 keeps a moved element within its range even when the caller overshoots.
    return glm::mix(range.x, range.y, std::clamp(t, 0.0f, 1.0f));
}

// The cause's name in the event feed and what the loss panel says of it.
struct CauseWords {
    const char* name;
    const char* text;
};
CauseWords WordsFor(UIManager::LossCause cause) {
    switch (cause) {
        case UIManager::LossCause::trip: return {"trip", "You tripped on a hurdle"};
        case UIManager::LossCause::fall: return {"fall", "You fell off the track"};
        // Leaves the switch for the shared return below, which also gives every path a result.
        case UIManager::LossCause::opponent: break;
    }
    return {"opponent", "An opponent crossed the line first"};
}
}  // namespace

template <class T>
T* UIManager::Need(const Ref<T>& ref, const char* field) {
    // Callers get a plain pointer and must test it; null means the part is not set and its step is
    // to be left out.
    if (T* target = ref.get()) return target;
    // Said once: the progress calls come every physics step.
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        Log::Debug(std::string("UIManager: no ") + field + " set; what it drives is skipped");
    }
    return nullptr;
}

void UIManager::Awake() {
    if (!instance) instance = this;
}

void UIManager::UpdateCoinsAmount(int value) {
    currentCoinsCount = value;
    if (Text* text = Need(coinsValueText, "coinsValueText")) text->SetText(std::to_string(currentCoinsCount));
}

void UIManager::UpdateLevelNumber(int value) {
    const std::string label = "Level " + std::to_string(value);
    if (Text* text = Need(currentLevelText, "currentLevelText")) text->SetText(label);
    if (Text* text = Need(winPanelLevelText, "winPanelLevelText")) text->SetText(label);
}

void UIManager::UpdateBonusSliderValue(float value, int multiPlayer) {
    // The last call wins: a good choice right after a bad one retargets the bar from where it is.
    bonusFillTween_.Kill();
    // Both tweens are stopped before new ones start, as two left running on one target would pull
    // it to different ends.
    bonusTextTween_.Kill();
    if (Image* fill = Need(bonusSliderImage, "bonusSliderImage"))
        bonusFillTween_ = Tweens::FillAmount(*fill, value, kBonusTweenSeconds);
    Text* text = Need(bonusText, "bonusText");
    // The bar has its tween by now, so a missing label costs only the label's own movement.
    if (!text) return;
    text->SetText("x" + std::to_string(multiPlayer));
    // With the default range of -145 to 145, a fill of 0.75 puts the text at 72.5.
    if (RectTransform* rect = text->rectTransform())
        bonusTextTween_ = Tweens::AnchorPosY(*rect, Lerp01(moveBonusTextRange, value), kBonusTweenSeconds);
}

// With the default range of 0 to 300, progress 0.5 gives 150, and 1.2 gives 300 as 1 does.
float UIManager::AvatarX(float progress) const { return Lerp01(avatarMoveRange, progress); }

void UIManager::UpdateProgressSlider(float value) {
    if (std::isfinite(value)) playerProgress_ = std::clamp(value, 0.0f, 1.0f);
    if (Image* bar = Need(progressSlideImage, "progressSlideImage")) bar->SetFillAmount(value);
    if (RectTransform* avatar = Need(playerImageRect, "playerImageRect")) avatar->SetAnchoredPosition({AvatarX(value), 0.0f});
}

void UIManager::UpdateEnemyAvatarProgress(float value) {
    if (std::isfinite(value)) leaderProgress_ = std::max(leaderProgress_, std::clamp(value, 0.0f, 1.0f));
    if (RectTransform* avatar = Need(enemyImageRect, "enemyImageRect")) avatar->SetAnchoredPosition({AvatarX(value), 0.0f});
}

void UIManager::OnStartButtonPressed() {
    Platform::vibration().Vibrate(50);
    if (GameObject* menu = Need(mainMenuHolder, "mainMenuHolder")) menu->SetActive(false);
    if (GameManager::instance) GameManager::instance->StartGame();
    else Log::Debug("UIManager: start pressed with no GameManager in the scene; the race does not start");
    // Started even when there is no game manager, so the in-game holder still appears after its
    // delay of 0.7 seconds.
    StartSequence(ShowInGameHolder());
}

Sequence UIManager::ShowInGameHolder() {
    co_await Wait(kInGameDelay);
    if (GameObject* holder = Need(inGameHolder, "inGameHolder")) holder->SetActive(true);
}

void UIManager::OnRestartButtonPressed() {
    Platform::vibration().Vibrate(50);
    if (GameManager::instance) GameManager::instance->RestartScene();
    else Log::Debug("UIManager: restart pressed with no GameManager in the scene; nothing reloads");
}

void UIManager::ShowWinPanel() {
    if (WinPanel* panel = Need(winPanel, "winPanel")) panel->gameObject().SetActive(true);
}

void UIManager::SetWinPanelScore(int value) {
    if (WinPanel* panel = Need(winPanel, "winPanel")) panel->SetInitialValue(value);
}

void UIManager::PlayTransitionParticle() {
    if (ParticleEffect* smoke = Need(smokeTransition, "smokeTransition")) smoke->Play();
}

void UIManager::ShowLossPanel() {
    // Done ahead of the early return, so the shaking stops even if the panel is not set or is
    // already up.
    if (CameraFollow::instance) CameraFollow::instance->StopShaking();
    GameObject* panel = Need(lossPanel, "lossPanel");
    // A second call while the panel is up changes nothing, which keeps the reason on screen and
    // the event from being sent twice.
    if (!panel || panel->activeSelf()) return;
    // With no cause noted, the loss is put down to an opponent.
    const CauseWords words = WordsFor(lossCause_.value_or(LossCause::opponent));
    if (Text* reason = Need(lossReasonText, "lossReasonText")) reason->SetText(words.text);
    panel->SetActive(true);
    RaceEvents::Emit("panel", [&] { return RaceEvents::Fields{{"name", "loss"}, {"cause", words.name}}; });
}

void UIManager::NoteLossCause(LossCause cause) {
    // Later causes are dropped: a trip followed by an opponent finishing stays a trip. Nothing
    // here clears it, so it lasts as long as this object.
    if (!lossCause_) lossCause_ = cause;
}

void UIManager::DisableInGamePanel() {
    if (GameObject* holder = Need(inGameHolder, "inGameHolder")) holder->SetActive(false);
}

void UIManager::ActivateUIBlockerState(bool value) {
    if (GameObject* blocker = Need(uiBlocker, "uiBlocker")) blocker->SetActive(value);
}

void UIManager::AcivateFAdeImage() {
    Image* fade = Need(fadeImage, "fadeImage");
    if (!fade) return;
    // Switched on first so that the image is live while its colour moves to opaque white over half
    // a second.
    fade->gameObject().SetActive(true);
    Tweens::Color(*fade, glm::vec4(1.0f), kFadeSeconds);
}

}  // namespace medley
