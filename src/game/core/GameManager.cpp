/*
 * Carries level and coins between the store and the running scene. Awake reads them, Start pushes
 * them to the panels and has the track built, and StartGame moves the camera and then starts the
 * race after a delay. Coin changes are written to the store at once, so a scene reload picks up
 * the current balance.
 */
#include "game/core/GameManager.h"

#include "engine/anim/ControllerSet.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Storage.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/CameraFollow.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {

void GameManager::Awake() {
    if (!instance) instance = this;
    Time::targetFrameRate = 60;
    KeyValueStore& store = Storage::store();
    // Test mode wins over a visit, and a visit over the saved level.
    currentLevelNumber = testMode     ? SavedProgress::ClampLevel(levelNumberTest)
                         : visitLevel ? SavedProgress::ClampLevel(*visitLevel)
                                      : SavedProgress::ReadLevel(store, levelSaveId);
    currentCoinAmount = SavedProgress::ReadCoins(store, coinSaveID);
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
    // Gives the camera time to move before its offset is measured and the race begins.
    co_await Wait(0.75f);
    CameraFollow::instance->RecalculateOffset();
    // Hints are shown on level 1 only.
    LevelManager::instance->StartPlaying(currentLevelNumber < 2);
}

bool GameManager::CutFromCoins(int value) {
    // A purchase that can't be paid in full changes nothing and returns false, so the caller must
    // check the result before granting the goods.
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
    currentCoinAmount = SavedProgress::ClampCoins(static_cast<long long>(currentCoinAmount) + value);
    Storage::store().SetInt(coinSaveID, currentCoinAmount);
    EmitBalance();
    UIManager::instance->UpdateCoinsAmount(currentCoinAmount);
}

void GameManager::EmitBalance() const {
    RaceEvents::Emit("coins", [&] { return RaceEvents::Fields{{"balance", currentCoinAmount}}; });
}

void GameManager::LevelCompleted() {
    // The last level is played again rather than wrapping to a negative one.
    currentLevelNumber = SavedProgress::ClampLevel(static_cast<long long>(currentLevelNumber) + 1);
    KeyValueStore& store = Storage::store();
    if (visitLevel) {
        // Being static, the visited level outlives the scene, so the next load plays the one after
        // it. With 7 saved, winning a visit to 3 moves the visit to 4 and leaves 7 stored; winning
        // a visit to 8 stores 9.
        visitLevel = currentLevelNumber;
        // A visit's win below the saved level takes nothing away from it.
        if (currentLevelNumber <= SavedProgress::ReadLevel(store, levelSaveId)) return;
    }
    store.SetInt(levelSaveId, currentLevelNumber);
}

void GameManager::RestartScene() { scene().LoadScene(0); }

std::shared_ptr<const ControllerSet> GameManager::GetRandomAnimatorController() const {
    // The list must hold at least one controller, as an empty one has no valid index.
    return playerControllers[static_cast<size_t>(Random::Range(0, static_cast<int>(playerControllers.size())))];
}

}  // namespace medley
