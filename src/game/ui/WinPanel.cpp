#include "game/ui/WinPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerMain.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/UIManager.h"

namespace medley {

void WinPanel::OnEnable() {
    StartSequence(ShowNextButton());
    RaceEvents::Emit("panel", [] { return RaceEvents::Fields{{"name", "win"}}; });
}

void WinPanel::Start() { ins = this; }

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

void WinPanel::OnNextLevelButtonPressed() {
    if (paying_) {
        Log::Debug("WinPanel: the coins are already being paid; press ignored");
        return;
    }
    Platform::vibration().Vibrate(50);
    paying_ = static_cast<bool>(StartSequence(PayAndReload()));
}

Sequence WinPanel::PayAndReload() {
    if (coinsBonus) coinsBonus->SetActive(true);
    if (netLevelButton) netLevelButton->SetActive(false);
    if (UIManager::instance) UIManager::instance->ActivateUIBlockerState(true);
    if (AudioManagerMain::instance) AudioManagerMain::instance->Play("coin");
    co_await Wait(kCoinFeedbackSeconds);
    if (UIManager::instance) UIManager::instance->AcivateFAdeImage();
    co_await Wait(kFadeSeconds);
    if (!GameManager::instance) {
        Log::Debug("WinPanel: no GameManager in the scene; the coins are not paid and nothing reloads");
        co_return;
    }
    // The base amount, whichever way the player came on.
    GameManager::instance->AddCoinsAmount(initialValue);
    GameManager::instance->RestartScene();
}

}  // namespace medley
