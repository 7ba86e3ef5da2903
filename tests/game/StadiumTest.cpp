#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "engine/gfx/CrowdStand.h"
#include "engine/gfx/ScenerySystem.h"
#include "engine/physics/Body.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/WaterSplash.h"
#include "game/core/EndArea.h"

namespace medley {
namespace {

void Start(GameSceneFixture& game) {
    Scene& scene = game.runner->scene();
    ASSERT_TRUE(scene.System<UiSystem>().Click(*scene.Find("start", true)->GetComponent<Button>()));
    game.runner->StepSeconds(1.0);
    ASSERT_TRUE(game.level().isPlaying);
}

std::vector<CrowdStand*> Crowds(GameSceneFixture& game) {
    return game.runner->scene().System<ScenerySystem>().crowds();
}

// Every stretch of track has its stands, and the crowds sit until the player has won.
TEST(StadiumTest, TheCrowdStandsUpWhenThePlayerWinsAndStaysSeatedOnALoss) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        GameSceneFixture game(4, 2);
        ASSERT_GE(Crowds(game).size(), 2 * game.Placed().size()) << "both sides of every area";
        Start(game);
        game.runner->StepSeconds(2.0);
        for (const CrowdStand* c : Crowds(game)) ASSERT_EQ(c->cheer, 0.0f) << "seated while the race runs";
        if (win) {
            // Put just short of the line, far ahead of the others: the player runs over it first.
            Body& body = *game.level().playercharcterHolder->GetComponent<Body>();
            const glm::vec3 line = game.level().endLinePoint->endTrackMarker->transform().position();
            body.transform().SetPosition({body.position().x, 0.0f, line.z - 0.6f});
        } else {
            game.level().LevelLossed(true);
        }
        game.runner->StepSeconds(12.0);  // over the line, the bonus walk and up on the podium
        ASSERT_FALSE(game.level().isPlaying);
        for (const CrowdStand* c : Crowds(game)) ASSERT_EQ(c->cheer, win ? 1.0f : 0.0f);
    }
}

// A racer going into the water lights the splash at its own lane, which goes out again.
TEST(StadiumTest, ARacerGoingIntoAPoolSplashesInItsLane) {
    GameSceneFixture game(3, 1);  // the first area is a pool
    ASSERT_EQ(game.AreaStates().front(), PlayerState::swimming);
    const WaterSplash& splash = *game.Placed()[1]->gameObject().GetComponentInChildren<WaterSplash>();
    ASSERT_EQ(splash.rigs.size(), 3u);
    Start(game);
    std::vector<bool> lit(splash.rigs.size(), false);
    for (int f = 0; f < 4 * 60; ++f) {
        game.runner->Step();
        for (size_t i = 0; i < lit.size(); ++i) lit[i] = lit[i] || splash.rigs[i]->activeInHierarchy();
    }
    EXPECT_TRUE(lit[0]) << "the player's lane";
    EXPECT_TRUE(lit[1]) << "the opponent's lane";
    EXPECT_FALSE(lit[2]) << "no third racer on this level";
    for (const auto& rig : splash.rigs) EXPECT_FALSE(rig->activeSelf()) << "each splash ends";
}

}  // namespace
}  // namespace medley
