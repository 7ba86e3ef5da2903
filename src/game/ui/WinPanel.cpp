/*
 * Runs the win panel with coroutines and a per-frame reading: one sequence swings the needle,
 * Update turns its angle into a multiplier and the bonus text, and another sequence reveals the
 * next-level button. A press on the ad button stores the multiplier of that moment, which the
 * payout uses only if MarkRewardGranted was called before it began. OnNextLevelButtonPressed is
 * where the payout starts; it ends by crediting the coins and restarting the scene.
 */
#include "game/ui/WinPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerMain.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"

namespace medley {

// Folds the angle so that both sides of the centre read alike: 350 becomes -10 and then 10.
float WinPanel::AngleFromCentre(float eulerZ) {
    const float z = eulerZ > 180.0f ? eulerZ - 360.0f : eulerZ;
    return std::fabs(z);
}

int WinPanel::ZoneMultiplier(float a) {
    for (const Zone& zone : kZones)
        if (a < zone.below) return zone.multiplier;
    return kZones.back().multiplier;  // not a number
}

void WinPanel::OnEnable() {
    StartSequence(ShowNextButton());
    // Must be true before SweepNeedle reaches its loop, which otherwise ends at once.
    activateBar = true;
    // A press before the panel's first frame pays what the opening shows.
    ReadZone();
    StartSequence(SweepNeedle());
    RaceEvents::Emit("panel", [] { return RaceEvents::Fields{{"name", "win"}}; });
}

void WinPanel::Start() { ins = this; }

void WinPanel::Update() {
    if (activateBar) ReadZone();
}

void WinPanel::ReadZone() {
    if (!rotaterHolder) return;
    currentZRot = AngleFromCentre(rotaterHolder->transform().localEulerAngles().z);
    currentMultiplier = ZoneMultiplier(currentZRot);
    if (bonusValueText) bonusValueText->SetText(std::to_string(currentMultiplier * initialValue));
}

void WinPanel::SetInitialValue(int value) {
    initialValue = value;
    if (defaultWinText) defaultWinText->SetText(std::to_string(value));
    else Log::Debug("WinPanel: no defaultWinText set; the base amount is not shown");
}

Sequence WinPanel::ShowNextButton() {
    co_await Wait(kNextButtonDelay);
    if (netLevelButton) netLevelButton->SetActive(true);
    else Log::Debug("WinPanel: no netLevelButton set; only an ad reward leads on");
}

Sequence WinPanel::SweepNeedle() {
    if (!rotaterHolder) {
        Log::Debug("WinPanel: no rotaterHolder set; the bonus needle stands still");
        co_return;
    }
    // Negated so that NaN is refused along with zero and negatives. With a time of zero the inner
    // loop would never reach its co_await, and the outer loop would spin without ever giving the
    // frame back.
    if (!(rotateTime > 0.0f)) {
        Log::Debug("WinPanel: rotateTime must be above 0; the bonus needle stands still");
        co_return;
    }
    Transform& needle = rotaterHolder->transform();
    const glm::vec3 e = needle.localEulerAngles();
    const glm::quat left = EulerToQuat({e.x, e.y, rotatorRanges.x});
    const glm::quat right = EulerToQuat({e.x, e.y, rotatorRanges.y});
    // Left to right, then back, for as long as the bar is on.
    bool rightward = true;
    while (activateBar) {
        const glm::quat& from = rightward ? left : right;
        const glm::quat& to = rightward ? right : left;
        for (float t = 0.0f; t < rotateTime;) {
            t += Time::deltaTime();
            needle.SetLocalRotation(Nlerp(from, to, t / rotateTime));
            co_await NextFrame();
        }
        rightward = !rightward;
    }
}

void WinPanel::OnDoubleCoinsPressed() {
    Platform::vibration().Vibrate(50);
    if (!AdsManager::ins) {
        Log::Debug("WinPanel: no AdsManager in the scene; the next-level button leads on");
        return;
    }
    // What the bonus text showed at the press is what the reward pays.
    const int zone = currentMultiplier;
    // Stored only when the call returns true, so a refused request leaves the earlier multiplier
    // in place.
    if (AdsManager::ins->ShowRewardedAd(RewardType::doubleCoins)) adMultiplier_ = zone;
}

void WinPanel::OnNextLevelButtonPressed() {
    if (paying_) {
        Log::Debug("WinPanel: the coins are already being paid; press ignored");
        return;
    }
    Platform::vibration().Vibrate(50);
    // Takes the result of StartSequence, so if no sequence starts, the flag stays false and a
    // later press can try again.
    paying_ = static_cast<bool>(StartSequence(PayAndReload()));
}

Sequence WinPanel::PayAndReload() {
    // Settled at the start, so whatever arrives during the sequence changes nothing.
    const int zone = rewardGranted_ ? adMultiplier_ : 1;
    const char* via = rewardGranted_ ? "reward" : "next";
    // With a base of 30 and a stored multiplier of 3, a granted reward settles at 90; without one
    // it is 30.
    payoutAmount_ = initialValue * zone;
    if (coinsBonus) coinsBonus->SetActive(true);
    for (const Ref<GameObject>* hidden : {&netLevelButton, &doubleCoinsButton, &bonusAreaMeter})
        if (*hidden) (*hidden)->SetActive(false);
    if (UIManager::instance) UIManager::instance->ActivateUIBlockerState(true);
    if (AudioManagerMain::instance) AudioManagerMain::instance->Play("coin");
    co_await Wait(kCoinFeedbackSeconds);
    if (UIManager::instance) UIManager::instance->AcivateFAdeImage();
    co_await Wait(kFadeSeconds);
    if (!GameManager::instance) {
        Log::Debug("WinPanel: no GameManager in the scene; the coins are not paid and nothing reloads");
        co_return;
    }
    const int amount = payoutAmount_;
    RaceEvents::Emit("payout", [&] {
        return RaceEvents::Fields{{"base", initialValue}, {"zone", zone}, {"amount", amount}, {"via", via}};
    });
    GameManager::instance->AddCoinsAmount(amount);
    GameManager::instance->RestartScene();
}

}  // namespace medley
