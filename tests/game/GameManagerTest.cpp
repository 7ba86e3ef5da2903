/*
 * Checks how coins, levels and race starts pass between the game manager, the store and the scene.
 * Each test puts a store in place, builds the game scene on it, runs the first frame and then
 * calls the manager through its shared instance. The store in use and the visit level are also
 * shared by the whole process, so they must be set before the scene is built and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>

#include "engine/store/SqliteStore.h"
#include "game/core/GameManager.h"
#include "GameSceneFixture.h"
#include "../TempFolder.h"

namespace medley {
namespace {

TEST(GameManager, AFirstLaunchPlaysTheTutorialWithNoCoins) {
    // Built by hand because the fixture would save a level first, and this test needs a store with
    // nothing in it.
    MemoryStore empty;
    Storage::Use(&empty);
    {
        HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
        runner.Step();
        EXPECT_EQ(GameManager::instance->currentLevelNumber, 1);
        EXPECT_EQ(GameManager::instance->currentCoinAmount, 0);
        EXPECT_EQ(LevelManager::instance->buttons.size(), 2u);
    }
    Storage::Use(nullptr);
}

TEST(GameManager, PaysOnlyWhatTheBalanceCovers) {
    GameSceneFixture game(3);
    GameManager& gm = *GameManager::instance;
    gm.AddCoinsAmount(40);
    // One coin too many is refused whole, leaving balance and store at 40; the exact sum is
    // accepted and brings both to 0.
    EXPECT_FALSE(gm.CutFromCoins(41));
    EXPECT_EQ(gm.currentCoinAmount, 40);
    EXPECT_EQ(game.store.GetInt("CoinSaveID"), 40);
    EXPECT_TRUE(gm.CutFromCoins(40));
    EXPECT_EQ(gm.currentCoinAmount, 0);
    EXPECT_EQ(game.store.GetInt("CoinSaveID"), 0);
}

TEST(GameManager, ABalanceSaturatesInsteadOfWrapping) {
    GameSceneFixture game(3);
    GameManager& gm = *GameManager::instance;
    gm.AddCoinsAmount(INT_MAX - 5);
    // The sum would pass INT_MAX by 70, and signed overflow is undefined in C++, so the balance
    // has to stop at the limit before adding.
    gm.AddCoinsAmount(75);
    EXPECT_EQ(gm.currentCoinAmount, INT_MAX);
    EXPECT_EQ(game.store.GetInt("CoinSaveID"), INT_MAX);
}

TEST(GameManager, CoinsAndLevelAreOnDiskWhenTheCallReturns) {
    const auto dir = MakeTempFolder("medley-gm-store");
    const std::string path = (dir / "progress.db").string();
    {
        // Declared before the runner, so the scene is torn down first, while the store still
        // exists.
        SqliteStore disk(path);
        disk.SetInt("CoinSaveID", 10);
        disk.SetInt("LevelSaveID", 4);
        Storage::Use(&disk);
        HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
        runner.Step();
        GameManager::instance->AddCoinsAmount(75);
        GameManager::instance->LevelCompleted();
        SqliteStore reader(path);  // a second connection sees only what reached the file
        // 10 + 75: finishing the level adds no coins of its own.
        EXPECT_EQ(reader.GetInt("CoinSaveID"), 85);
        EXPECT_EQ(reader.GetInt("LevelSaveID"), 5);
        // Detached while `disk` still exists, as the store in use is a bare pointer to it.
        Storage::Use(nullptr);
    }
    // After the block, when both connections are closed; some platforms refuse to delete an open
    // file.
    std::filesystem::remove_all(dir);
}

TEST(GameManager, TestModePlaysItsOwnLevelAndStoresTheNext) {
    SceneSettings settings;
    settings.testMode = true;
    settings.levelNumberTest = 7;
    GameSceneFixture game(30, 1, settings);
    EXPECT_EQ(GameManager::instance->currentLevelNumber, 7);
    EXPECT_EQ(game.AreaStates().size(), 5u) << "level 7 places five areas";
    GameManager::instance->LevelCompleted();
    // The next level is counted from the one played, 7, and replaces the saved 30 even though it
    // is lower.
    EXPECT_EQ(game.store.GetInt("LevelSaveID"), 8);
}

// A visit that asks for a level (a page address) plays it and the levels its wins lead to; the
// saved level only ever rises to meet it.
TEST(GameManager, AVisitsLevelIsPlayedAndNeverLowersTheSavedOne) {
    // After a win the store holds the larger of the saved level and the visit plus one: 40 and 39
    // give 40, 40 and 40 give 41, 3 and 5 give 6.
    const struct {
        int saved, visit, savedAfterWin;
    } cases[] = {{40, 5, 40}, {40, 39, 40}, {40, 40, 41}, {3, 5, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " saved, visit " + std::to_string(c.visit));
        // Set before the fixture, since the level is chosen while the scene is being built.
        GameManager::visitLevel = c.visit;
        GameSceneFixture game(c.saved);
        EXPECT_EQ(GameManager::instance->currentLevelNumber, c.visit);
        EXPECT_EQ(game.store.GetInt("LevelSaveID"), c.saved) << "nothing saved by the visit itself";
        GameManager::instance->LevelCompleted();
        EXPECT_EQ(game.store.GetInt("LevelSaveID"), c.savedAfterWin);
        GameManager::instance->RestartScene();
        // The reloaded scene is ready only after a frame has run.
        game.runner->Step();
        EXPECT_EQ(GameManager::instance->currentLevelNumber, c.visit + 1) << "the visit goes on from its win";
        // Outlives the scene, so it would choose the level for the tests that follow.
        GameManager::visitLevel.reset();
    }
}

TEST(GameManager, StartGameShowsHintsOnlyBelowLevelTwo) {
    for (const auto& [levelNumber, hints] : {std::pair{1, true}, std::pair{2, false}, std::pair{12, false}}) {
        SCOPED_TRACE(levelNumber);
        GameSceneFixture game(levelNumber);
        GameManager::instance->StartGame();
        // 0.7 s and then 0.8 s in all, one on each side of the 0.75 s wait.
        game.runner->StepSeconds(0.7);
        EXPECT_FALSE(LevelManager::instance->isPlaying) << "the race starts 0.75 s after the press";
        game.runner->StepSeconds(0.1);
        EXPECT_TRUE(LevelManager::instance->isPlaying);
        EXPECT_EQ(LevelManager::instance->showHint, hints);
    }
}

TEST(GameManager, AReloadDuringTheStartWaitEndsIt) {
    GameSceneFixture game(3);
    GameManager::instance->StartGame();
    game.runner->StepSeconds(0.5);
    GameManager::instance->RestartScene();
    // Half a second of the wait had passed, so one that survived the reload would start the race
    // 0.25 s into this second.
    game.runner->StepSeconds(1.0);
    EXPECT_FALSE(LevelManager::instance->isPlaying);
}

TEST(GameManager, RacersDrawFromTheSceneAnimationSets) {
    GameSceneFixture game(3);
    const auto& sets = GameManager::instance->playerControllers;
    // The draws below need at least one set to pick from.
    ASSERT_FALSE(sets.empty());
    std::set<const ControllerSet*> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(GameManager::instance->GetRandomAnimatorController().get());
    EXPECT_EQ(drawn.size(), sets.size());
}

}  // namespace
}  // namespace medley
