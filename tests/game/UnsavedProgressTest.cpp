/*
 * Puts a plain file where the SQLite store needs a folder, so writes fail, and checks that the
 * notice follows the store's state. The coin total stays readable meanwhile, and one write after
 * the obstacle is gone saves the whole total.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "../TempFolder.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

TEST(UnsavedProgress, ANoticeShowsWhileWritesCannotReachTheFileAndTheGamePlaysOn) {
    const fs::path dir = MakeTempFolder("medley-unsaved");
    std::ofstream(dir / "blocked") << "a file where the store's folder goes";
    LogCapture log;
    SqliteStore store((dir / "blocked" / "progress.db").string());
    GameSceneFixture game(2);
    // Swapped in after the fixture, which has a store of its own, so the coins go to the blocked
    // one.
    Storage::Use(&store);
    GameObject* notice = game.runner->scene().Find("UnsavedNotice", true);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->GetComponent<Text>(), nullptr);
    EXPECT_EQ(notice->GetComponent<Text>()->text(), "Progress is not being saved");
    game.runner->Step();
    EXPECT_FALSE(notice->activeInHierarchy()) << "nothing is lost before the first write";

    GameManager::instance->AddCoinsAmount(30);
    game.runner->Step();
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(store.GetInt("CoinSaveID"), 30) << "the game goes on from memory";

    // The location works again: the next write catches up and the notice goes.
    fs::remove(dir / "blocked");
    GameManager::instance->AddCoinsAmount(5);
    game.runner->Step();
    EXPECT_FALSE(notice->activeInHierarchy());
    // A second store on the same path has to read the file, not the first store's memory; 35 is
    // the failed 30 plus 5.
    EXPECT_EQ(SqliteStore((dir / "blocked" / "progress.db").string()).GetInt("CoinSaveID"), 35);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace medley
