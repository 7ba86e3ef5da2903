#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveKeys.h"

namespace medley {

class ControllerSet;

// Owns the saved progress (level and coins), builds the level on the first frame and starts the
// race from the start button. Made afresh by every scene load; reads its state back from the store.
class GameManager : public Component {
public:
    static inline Ref<GameManager> instance;
    // The level a visit plays instead of the saved one (a page address's level), moved on by its
    // wins; the saved level never goes down to meet it.
    static inline std::optional<int> visitLevel;

    // Scene settings.
    std::vector<std::shared_ptr<const ControllerSet>> playerControllers;
    bool testMode = false;
    int levelNumberTest = 1;

    const std::string levelSaveId = SaveKeys::kLevel;
    const std::string coinSaveID = SaveKeys::kCoins;
    int currentLevelNumber = 1;
    int currentCoinAmount = 0;

    void Awake() override;
    void Start() override;

    void StartGame();
    bool CutFromCoins(int value);
    void AddCoinsAmount(int value);
    void LevelCompleted();
    void RestartScene();
    std::shared_ptr<const ControllerSet> GetRandomAnimatorController() const;

private:
    Sequence WaitStart();
    void EmitBalance() const;
};

}  // namespace medley
