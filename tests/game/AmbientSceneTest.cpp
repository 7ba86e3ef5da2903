/*
 * Drives the real game scene headlessly and watches its decorations: floating buoys, the arrow
 * over the player, the sky and the coins round the winner. Each test builds a GameSceneFixture
 * from a level and, in these tests, a seed, steps its runner, and compares transforms sampled
 * before and after. The clock scale and the sky live in static state outside the fixture, so the
 * pause test taps twice to restore the clock and the sky test resets the settings between loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/gfx/RenderSettings.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/EndResultArea.h"
#include "game/effects/FloatBoat.h"
#include "game/ui/UIManager.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// Inactive objects, or those under an inactive parent, are left out. The pointers stay owned by
// the scene.
std::vector<GameObject*> Named(Scene& s, const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& o : s.objects())
        if (o->name == name && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Level 12 with seed 3 opens with a pool; the racers reach it about 3 s after the start.
TEST(AmbientScene, BuoysRideThePoolsOutOfStepAndStayThere) {
    GameSceneFixture game(12, 3);
    ASSERT_EQ(game.AreaStates().at(0), PlayerState::swimming);
    Scene& s = game.runner->scene();
    const auto buoys = Named(s, "buoy");
    // Three on the line between the main lanes and two by the third lane, in each of three pools.
    ASSERT_EQ(buoys.size(), 15u);
    // Starting beyond any real height makes the first sample replace both extremes.
    std::vector<float> lowest(buoys.size(), 1e9f), highest(buoys.size(), -1e9f);
    // Skips the arrival and the drop, so the extremes below describe only the lasting motion.
    game.runner->StepSeconds(8.0);
    for (int f = 0; f < 60 * 12; ++f) {
        game.runner->Step();
        for (size_t i = 0; i < buoys.size(); ++i) {
            // The first child's height is sampled, while the parent carries the FloatBoat with its
            // water level.
            const float y = buoys[i]->transform().GetChild(0)->position().y;
            lowest[i] = std::min(lowest[i], y);
            highest[i] = std::max(highest[i], y);
        }
    }
    std::set<int> heights;
    for (size_t i = 0; i < buoys.size(); ++i) {
        SCOPED_TRACE(i);
        const float water = buoys[i]->GetComponent<FloatBoat>()->waterLevel;
        // Afloat: never sunk nor flown off, and still moving long after the drop.
        EXPECT_GT(lowest[i], water - 0.1f);
        EXPECT_LT(highest[i], water + 0.15f);
        EXPECT_GT(highest[i] - lowest[i], 0.01f);
        // Whole thousandths make near-equal heights count as one: 0.0123 and 0.0121 both become
        // 12. With 15 buoys the set must hold at least 8 values, all read after the same last
        // frame.
        heights.insert(static_cast<int>(std::round(buoys[i]->transform().GetChild(0)->position().y * 1000.0f)));
    }
    EXPECT_GT(heights.size(), buoys.size() / 2) << "neighbours bob out of step";
}

// The arrow's spin and bob and the buoys' swell run on the game clock; with the settings open a
// minute long they stay where they stopped, and go on when the panel closes.
TEST(AmbientScene, TheArrowAndTheBuoysStandStillWhileTheClockIsStopped) {
    GameSceneFixture game(12, 3);
    Scene& s = game.runner->scene();
    // Taps the middle of the gear's rectangle. The same tap opens the panel and closes it again.
    const auto tapGear = [&] {
        const UiRect r = RectTransform::Of(*s.Find("settings", true)).ScreenRect();
        game.runner->Tap(r.min + r.size * 0.5f);
    };
    UIManager::instance->OnStartButtonPressed();
    game.runner->StepSeconds(4.0);
    ASSERT_TRUE(game.level().isPlaying);
    Transform& arrow = game.level().playercharcterHolder->playerArrow->transform();
    // The arrow goes in first, so index 0 of every sample is the arrow's.
    std::vector<Transform*> moving{&arrow};
    for (GameObject* buoy : Named(s, "buoy")) moving.push_back(buoy->transform().GetChild(0));
    ASSERT_GT(moving.size(), 1u);
    const auto where = [&] {
        std::vector<glm::vec3> out;
        for (const Transform* t : moving) out.push_back(t->position());
        return out;
    };

    tapGear();
    ASSERT_EQ(Time::timeScale, 0.0f);
    const auto stopped = where();
    const glm::quat turned = arrow.localRotation();
    game.runner->StepSeconds(60.0);
    const auto after = where();
    for (size_t i = 0; i < moving.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::distance(after[i], stopped[i]), 1e-5f);
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.99999 allows about half a degree of turn.
    EXPECT_GT(std::abs(glm::dot(arrow.localRotation(), turned)), 0.99999f);

    tapGear();
    ASSERT_EQ(Time::timeScale, 1.0f);
    game.runner->Step(30);
    EXPECT_GT(glm::distance(arrow.position(), stopped[0]), 1e-3f) << "the race and its arrow go on";
}

TEST(AmbientScene, SkyIsPickedPerLoadAndASeedKeepsIt) {
    std::set<std::string> skies;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        RenderSettings::Reset();
        GameSceneFixture game(5, seed);
        const std::string first = RenderSettings::skybox.name;
        EXPECT_FALSE(first.empty()) << "seed " << seed;
        // Clears the first load's sky, so the second name can match only if the second load picked
        // it again.
        RenderSettings::Reset();
        GameSceneFixture again(5, seed);
        EXPECT_EQ(RenderSettings::skybox.name, first) << "seed " << seed;
        skies.insert(first);
    }
    EXPECT_GE(skies.size(), 3u);
    RenderSettings::Reset();
}

TEST(AmbientScene, ArrowSpinsOverThePlayerAndCoinsCircleTheWinnerForThreeSeconds) {
    GameSceneFixture game(5, 1);
    Transform& arrow = game.level().playercharcterHolder->playerArrow->transform();
    const glm::quat before = arrow.localRotation();
    game.runner->Step(15);
    // Below 0.99 means the arrow has turned by more than about 16 degrees in 15 frames.
    EXPECT_LT(std::abs(glm::dot(arrow.localRotation(), before)), 0.99f);

    // The podium, as a won race shows it.
    GameObject& podium = game.level().endResultArea->gameObject();
    podium.SetActive(true);
    // A missing halo becomes null, so the assertion reports it before anything is read through it.
    GameObject* halo = podium.transform().Find("winnerHalo") ? &podium.transform().Find("winnerHalo")->gameObject() : nullptr;
    ASSERT_NE(halo, nullptr);
    Transform& coin = *halo->transform().GetChild(0);
    const glm::vec3 start = coin.position();
    game.runner->Step(45);
    EXPECT_GT(glm::distance(coin.position(), start), 0.3f);
    // Having moved while keeping its distance from the centre, the coin must be going round it.
    EXPECT_NEAR(glm::distance(coin.position(), halo->transform().position()),
                glm::distance(start, halo->transform().position()), 1e-3f);
    // With the 45 frames already run, this passes the three-second limit counted from the podium's
    // activation.
    game.runner->StepSeconds(3.0);
    EXPECT_FALSE(halo->activeSelf());
}

}  // namespace
}  // namespace medley
