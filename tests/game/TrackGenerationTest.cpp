/*
 * Runs the real game scene for chosen levels and seeds and checks the track that LevelManager lays
 * out. ShapeOf and kTemplateStates hold the expected numbers, and the tests compare them with the
 * placed areas, the buttons, the third lane and the unlock progress. Random layouts are tested by
 * rules that must hold for whichever areas were drawn, while level 1 is compared with one fixed
 * sequence. Each fixture is a fresh game, so no state carries over from one level or seed to the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/RectTransform.h"
#include "game/characters/EnemyCharcter.h"
#include "game/ui/StattePressButton.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// The expected size of a level: how many areas lie between start and finish, how many templates
// they may come from, and how many different states, and so buttons, it uses.
struct LevelShape {
    int tiles;
    int pickFrom;  // the first N templates
    int states;
};

// The level table written out once more, independently of the builder.
LevelShape ShapeOf(int level) {
    // The rows rely on their order, since the first limit that fits wins. Level 12 fails every
    // test up to 11 and stops at 19, giving 6 areas from the first 5 templates with 4 states.
    if (level <= 1) return {3, 2, 2};
    if (level == 2) return {3, 3, 3};
    if (level <= 4) return {4, 3, 3};
    if (level == 5) return {4, 4, 3};
    if (level <= 8) return {5, 4, 3};
    if (level <= 11) return {6, 4, 3};
    if (level <= 19) return {6, 5, 4};
    if (level <= 25) return {6, 6, 4};
    if (level <= 33) return {7, 6, 4};
    if (level <= 45) return {8, 6, 4};
    return {9, 6, 4};
}

// The state of each template, in template order.
constexpr PlayerState kTemplateStates[] = {PlayerState::runningNormal, PlayerState::jumpingObstacle,
                                           PlayerState::swimming,      PlayerState::gymnastics,
                                           PlayerState::skateBoard,    PlayerState::jumpingInAir};

TEST(TrackGeneration, EveryLevelFollowsTheLevelTable) {
    // Level 1 is left out because its track is fixed and even begins with a state that has its own
    // test below; 60 lies well inside the last row, which starts at 46.
    for (int levelNumber = 2; levelNumber <= 60; ++levelNumber) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("level " + std::to_string(levelNumber) + " seed " + std::to_string(seed));
            const GameSceneFixture game(levelNumber, seed);
            const LevelManager& level = game.level();
            const LevelShape shape = ShapeOf(levelNumber);
            const auto areas = game.AreaStates();
            // The count must match before front() and the indexing below can be relied on.
            ASSERT_EQ(static_cast<int>(areas.size()), shape.tiles);

            std::vector<PlayerState> buttons;
            for (const auto& b : level.buttons) buttons.push_back(b->playerState);
            ASSERT_EQ(static_cast<int>(buttons.size()), shape.states);
            EXPECT_EQ(buttons.front(), PlayerState::runningNormal) << "the run button comes first";
            // A set drops duplicates, so equal sizes mean that no state has two buttons.
            EXPECT_EQ(std::set<PlayerState>(buttons.begin(), buttons.end()).size(), buttons.size());
            // The table order matters here: with pickFrom 3 the allowed states are running,
            // hurdles and swimming, and a skateboard button would fail.
            const std::set<PlayerState> allowed(kTemplateStates, kTemplateStates + shape.pickFrom);
            for (PlayerState b : buttons) EXPECT_TRUE(allowed.count(b)) << ToString(b);

            EXPECT_NE(areas.front(), PlayerState::runningNormal) << "the first area is never the running one";
            for (size_t i = 0; i < areas.size(); ++i) {
                EXPECT_NE(std::find(buttons.begin(), buttons.end(), areas[i]), buttons.end()) << "a button for every area";
                if (i > 0) {
                    EXPECT_NE(areas[i], areas[i - 1]) << "neighbours differ at " << i;
                }
            }

            const bool three = levelNumber >= 12;
            EXPECT_EQ(level.is3Players, three);
            // The second enemy is the third racer, so it stays inactive in races of two.
            EXPECT_EQ(level.enemyCharcter.at(1)->gameObject().activeSelf(), three);
            for (GroundArea* placed : game.Placed()) {
                // Pieces without a third lane are skipped.
                if (placed->thirdPart) {
                    EXPECT_EQ(placed->thirdPart->activeSelf(), three);
                }
            }
            EXPECT_FLOAT_EQ(level.endLinePoint->transform().localPosition().x, three ? -0.65f : 0.0f);
            for (const auto& b : level.buttons) {
                const glm::vec2 size = b->GetComponent<RectTransform>()->sizeDelta();
                // Tests both directions: level 11 with 3 states must not have this size, level 12
                // with 4 must.
                EXPECT_EQ(size == glm::vec2(135.0f), shape.states >= 4) << "four states make the buttons 135 square";
            }
        }
    }
}

TEST(TrackGeneration, AreasAreChainedEndToEnd) {
    const GameSceneFixture game(46, 3);
    const auto placed = game.Placed();
    // Level 46 has 9 areas, and the start and finish make 11 pieces.
    ASSERT_EQ(placed.size(), 11u);
    for (size_t i = 1; i < placed.size(); ++i) {
        const glm::vec3 expected = placed[i - 1]->endPoint->transform().position();
        const glm::vec3 at = placed[i]->transform().position();
        EXPECT_FLOAT_EQ(at.z, expected.z) << "area " << i;
        // The last piece is exempt in x because the finish is shifted sideways when three race.
        if (i + 1 < placed.size()) {
            EXPECT_FLOAT_EQ(at.x, expected.x);
        }
    }
}

// The event feed and the autoplayer count areas by this index: the finish is not one of them.
TEST(TrackGeneration, AreaIndexCountsTheAreasBetweenStartAndFinish) {
    const GameSceneFixture game(46, 3);
    const auto placed = game.Placed();
    ASSERT_EQ(placed.size(), 11u);
    const LevelManager& level = game.level();
    EXPECT_EQ(level.AreaIndex(*placed.front()), -1) << "the start";
    EXPECT_EQ(level.AreaIndex(*placed.back()), -1) << "the finish";
    EXPECT_EQ(placed.back(), level.endLinePoint.get());
    const auto areas = level.TrackAreas();
    ASSERT_EQ(areas.size(), 9u);
    for (size_t i = 1; i + 1 < placed.size(); ++i) {
        // The start takes slot 0 of the placed list, so placed[1] has index 0 and placed[9] has
        // index 8.
        EXPECT_EQ(level.AreaIndex(*placed[i]), static_cast<int>(i) - 1);
        EXPECT_EQ(areas[i - 1], placed[i]);
    }
}

TEST(TrackGeneration, TheTutorialIsAlwaysHurdlesRunningHurdles) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const GameSceneFixture game(1, seed);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(game.AreaStates(), (std::vector<PlayerState>{PlayerState::jumpingObstacle, PlayerState::runningNormal,
                                                               PlayerState::jumpingObstacle}));
        ASSERT_EQ(game.level().buttons.size(), 2u);
        EXPECT_EQ(game.level().buttons[0]->playerState, PlayerState::runningNormal);
        EXPECT_EQ(game.level().buttons[1]->playerState, PlayerState::jumpingObstacle);
        EXPECT_FALSE(game.level().is3Players);
    }
}

TEST(TrackGeneration, UnlockAnnouncementsFollowTheLevel) {
    struct Row {
        int level;
        bool wait;
        PlayerState state;
        float progress;
    };
    // The rows take levels at the edges of each stretch. Skateboard progress goes from 1/7 at
    // level 5 to full at 11, and level 12 already counts towards the next skill at 2/7.
    const Row rows[] = {
        {1, true, PlayerState::swimming, 1.0f},      {2, true, PlayerState::gymnastics, 0.5f},
        {3, true, PlayerState::gymnastics, 0.75f},   {4, true, PlayerState::gymnastics, 1.0f},
        {5, true, PlayerState::skateBoard, 1 / 7.f}, {11, true, PlayerState::skateBoard, 1.0f},
        {12, true, PlayerState::jumpingInAir, 2 / 7.f}, {17, true, PlayerState::jumpingInAir, 1.0f},
        {18, true, PlayerState::idle, 1.0f},         {19, false, PlayerState::idle, 1.0f},
        {40, false, PlayerState::idle, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        const GameSceneFixture game(r.level);
        EXPECT_EQ(game.level().unlockSkillWait, r.wait);
        EXPECT_EQ(game.level().skillToUnlock, r.state);
        // Sevenths have no exact float value, hence the small tolerance.
        EXPECT_NEAR(game.level().unlockSkillLerpValue, r.progress, 1e-6f);
    }
}

}  // namespace
}  // namespace medley
