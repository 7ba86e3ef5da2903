/*
 * Runs a two-racer and a three-racer level and projects each racer's feet and head through the
 * main camera, to see that all stay within a fixed window of the screen. The window's lower edge
 * comes from the laid-out button row, the other edges are constants.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "GameSceneFixture.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/GameManager.h"

namespace medley {
namespace {

// Every racer of the level, beside the player, stands inside the race view: clear of the screen's
// sides, above the state buttons and below the top band.
TEST(RaceView, FramesEveryRacersLaneAboveTheStateButtons) {
    for (const int level : {2, 12}) {
        SCOPED_TRACE(level);
        GameSceneFixture game(level, 2);
        GameManager::instance->StartGame();
        game.runner->StepSeconds(1.0);
        std::vector<const Transform*> racers{&game.level().playercharcterHolder->transform()};
        for (const auto& e : game.level().enemyCharcter)
            if (e->gameObject().activeInHierarchy()) racers.push_back(&e->transform());
        // Inactive opponents were left out above, so level 2 must give two racers and level 12
        // three.
        ASSERT_EQ(racers.size(), level >= 12 ? 3u : 2u);

        // Turns pixels into the 0 to 1 scale of viewport points: a row ending at 300 of 1200
        // pixels gives 0.25.
        const float rowTop = RectTransform::Of(*game.level().holderUi).ScreenRect().max().y / Screen::height();
        // Samples fall 3.5, 6, 8.5 and 11 s after the start.
        for (int sample = 0; sample < 4; ++sample) {
            game.runner->StepSeconds(2.5);
            const Camera& camera = *Camera::main();
            const float z = racers.front()->position().z;
            for (const Transform* r : racers) {
                for (const float y : {0.0f, 1.0f}) {  // feet and head
                    // Every racer is tested at the player's z, so only its lane counts, not its
                    // lead or lag.
                    const glm::vec3 v = camera.WorldToViewportPoint({r->position().x, y, z});
                    EXPECT_GT(v.x, 0.08f) << r->gameObject().name;
                    EXPECT_LT(v.x, 0.92f) << r->gameObject().name;
                    EXPECT_GT(v.y, rowTop) << r->gameObject().name << " above the buttons";
                    EXPECT_LT(v.y, 0.85f) << r->gameObject().name << " below the top band";
                }
            }
        }
    }
}

}  // namespace
}  // namespace medley
