/*
 * Runs whole game scenes and checks their moving decoration: floating buoys, the sky chosen at
 * load, the player's arrow and the winner's coins. Each test builds a GameSceneFixture from a
 * level and a seed, steps its runner, then reads transforms or RenderSettings. RenderSettings is
 * shared state that outlives a fixture, so the sky test resets it around its loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/EndResultArea.h"
#include "game/effects/FloatBoat.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// Objects switched off, either directly or through a parent, are left out. The pointers are
// borrowed from the scene and hold only while it keeps those objects.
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
    // The extremes start far outside any real height, so the first sample replaces both.
    std::vector<float> lowest(buoys.size(), 1e9f), highest(buoys.size(), -1e9f);
    // Sampling starts after eight seconds, which keeps the initial drop out of the extremes.
    game.runner->StepSeconds(8.0);
    for (int f = 0; f < 60 * 12; ++f) {
        game.runner->Step();
        for (size_t i = 0; i < buoys.size(); ++i) {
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
        heights.insert(static_cast<int>(std::round(buoys[i]->transform().GetChild(0)->position().y * 1000.0f)));
    }
    // Heights are compared in whole millimetres, and 15 / 2 is 7, so at least eight different
    // values are needed.
    EXPECT_GT(heights.size(), buoys.size() / 2) << "neighbours bob out of step";
}

TEST(AmbientScene, SkyIsPickedPerLoadAndASeedKeepsIt) {
    std::set<std::string> skies;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Without the reset, a sky left by an earlier load could pass for one picked by this load.
        RenderSettings::Reset();
        GameSceneFixture game(5, seed);
        const std::string first = RenderSettings::skybox.name;
        EXPECT_FALSE(first.empty()) << "seed " << seed;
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
    // The dot product is the cosine of half the turn, so 0.99 asks for roughly 16 degrees. The
    // absolute value is needed because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(arrow.localRotation(), before)), 0.99f);

    // The podium, as a won race shows it.
    GameObject& podium = game.level().endResultArea->gameObject();
    podium.SetActive(true);
    GameObject* halo = podium.transform().Find("winnerHalo") ? &podium.transform().Find("winnerHalo")->gameObject() : nullptr;
    ASSERT_NE(halo, nullptr);
    Transform& coin = *halo->transform().GetChild(0);
    const glm::vec3 start = coin.position();
    game.runner->Step(45);
    EXPECT_GT(glm::distance(coin.position(), start), 0.3f);
    // An unchanged distance from the halo, together with the movement checked above, means the
    // coin circles instead of drifting.
    EXPECT_NEAR(glm::distance(coin.position(), halo->transform().position()),
                glm::distance(start, halo->transform().position()), 1e-3f);
    // With the 45 frames already run, the halo has now been shown for more than three seconds.
    game.runner->StepSeconds(3.0);
    EXPECT_FALSE(halo->activeSelf());
}

}  // namespace
}  // namespace medley
