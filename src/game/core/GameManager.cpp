#include "game/core/GameManager.h"

#include <algorithm>
#include <climits>

#include "engine/anim/ControllerSet.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Storage.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/CameraFollow.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {

void GameManager::Awake() {
    if (!instance) instance = this;
    Time::targetFrameRate = 60;
    KeyValueStore& store = Storage::store();
    currentLevelNumber = testMode ? levelNumberTest : store.GetInt(levelSaveId, 1);
    currentCoinAmount = store.GetInt(coinSaveID, 0);
}

void GameManager::Start() {
    UIManager::instance->UpdateCoinsAmount(currentCoinAmount);
    UIManager::instance->UpdateLevelNumber(currentLevelNumber);
    ShopManager::instance->UpdateCoinsAmountAndRefresh(currentCoinAmount);
    LevelManager::instance->SpawnTrack(currentLevelNumber);
    AudioManagerMain::instance->PlayMainMusic();
}

void GameManager::StartGame() {
    CameraFollow::instance->GotoGameView();
    StartSequence(WaitStart());
}

Sequence GameManager::WaitStart() {
    co_await Wait(0.75f);
    CameraFollow::instance->RecalculateOffset();
    LevelManager::instance->StartPlaying(currentLevelNumber < 2);
}

bool GameManager::CutFromCoins(int value) {
    if (currentCoinAmount < value) return false;
    currentCoinAmount -= value;
    Storage::store().SetInt(coinSaveID, currentCoinAmount);
    EmitBalance();
    UIManager::instance->UpdateCoinsAmount(currentCoinAmount);
    ShopManager::instance->UpdateCoinsAmount(currentCoinAmount);
    return true;
}

void GameManager::AddCoinsAmount(int value) {
    // A balance past the largest int would wrap negative and wipe the player's savings.
    const long long sum = static_cast<long long>(currentCoinAmount) + value;
    currentCoinAmount = static_cast<int>(std::min<long long>(sum, INT_MAX));
    Storage::store().SetInt(coinSaveID, currentCoinAmount);
    EmitBalance();
    UIManager::instance->UpdateCoinsAmount(currentCoinAmount);
}

void GameManager::EmitBalance() const {
    RaceEvents::Emit("coins", [&] { return RaceEvents::Fields{{"balance", currentCoinAmount}}; });
}

void GameManager::LevelCompleted() {
    currentLevelNumber += 1;
    Storage::store().SetInt(levelSaveId, currentLevelNumber);
}

void GameManager::RestartScene() { scene().LoadScene(0); }

std::shared_ptr<const ControllerSet> GameManager::GetRandomAnimatorController() const {
    return playerControllers[static_cast<size_t>(Random::Range(0, static_cast<int>(playerControllers.size())))];
}

}  // namespace medley
