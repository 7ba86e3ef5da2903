/*
 * Checks the poses that animation states give a racer's figure, and that those poses stay out of
 * the race itself. `Figure` reaches the player's figure in a built scene, and `Now` reads its
 * joints as points in the racer's frame. The tests set animator parameters, step the runner, then
 * compare those points. The last test plays one race twice, posed and unposed, and compares the
 * event logs. The time scale and the event listener are shared beyond one scene, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"
#include "game/characters/PlayerRefrences.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/characters/RacerPose.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"

namespace medley {
namespace {

// Walks depth first, tests `t` itself before its children and appends without clearing `out`. The
// name must match exactly, so a search for "Hip" does not pick up "Hips".
void FindAll(Transform& t, const std::string& name, std::vector<Transform*>& out) {
    if (t.gameObject().name == name) out.push_back(&t);
    for (Transform* c : t.children()) FindAll(*c, name, out);
}

// Where the limbs of the player's figure are, in the racer's own frame (x to its right, z ahead).
struct Body {
    // Joint positions, with y as height; the checks mostly compare them with each other, so they
    // hold wherever the racer stands.
    glm::vec3 head, neck, hips;
    glm::vec3 hand[2], foot[2];  // left, right
};

// The player's figure in the real scene, its animator driven by hand.
struct Figure {
    // Keeps only a reference, so the scene fixture must outlive the figure.
    explicit Figure(GameSceneFixture& game) : game(game) {}

    PlayerRefrences& outfit() const { return *game.level().playercharcterHolder->playerRef; }
    AnimationController& animator() const { return *outfit().animator; }
    Transform& figure() const { return outfit().transform(); }
    // The name must exist in the figure. Where several objects share it, as with "Hip", the first
    // one in depth-first order is returned.
    Transform& One(const std::string& name) const {
        std::vector<Transform*> found;
        FindAll(figure(), name, found);
        EXPECT_FALSE(found.empty()) << name;
        return *found.front();
    }

    // Measures against the figure's parent, so running down the track does not change the numbers,
    // while a lean or turn of the figure inside that frame does.
    Body Now() const {
        const Transform& root = *figure().parent();
        const auto local = [&](const glm::vec3& world) { return root.InverseTransformPoint(world); };
        std::vector<Transform*> shoulders, hips;
        FindAll(figure(), "Shoulder", shoulders);
        FindAll(figure(), "Hip", hips);
        Body b{};
        b.head = local(One("Head").position());
        b.neck = local(One("Neck").position());
        b.hips = local(One("Hips").position());
        for (int side = 0; side < 2; ++side) {
            // The hand is taken as the point 0.28 below the shoulder's pivot in the shoulder's own
            // axes, so it follows the arm's rotation. Index 0 counts as left because `FindAll`
            // keeps the order of the hierarchy; `at` throws if a side is absent.
            b.hand[side] = local(shoulders.at(static_cast<size_t>(side))->TransformPoint({0, -0.28f, 0}));
            b.foot[side] = local(hips.at(static_cast<size_t>(side))->TransformPoint({0, -0.36f, 0}));
        }
        return b;
    }

    GameSceneFixture& game;
};

class RacerPoseTest : public ::testing::Test {
protected:
    // Must stay declared before `player`, which is built from it: members are built in this order
    // and destroyed in reverse.
    GameSceneFixture game{2, 3};
    Figure player{game};
};

// One scene a case: singletons belong to the first scene built.
TEST(RacerPose, EachAnimationStatePutsTheFigureInItsPose) {
    struct Case {
        const char* name;
        // Sets the animator parameter that leads into the state under test.
        std::function<void(AnimationController&)> enter;
        double seconds;  // after entering
        std::function<void(const Body&)> check;
    };
    // Each row's time picks the moment its check describes, such as 0.55 seconds for the long jump
    // in flight but 3.0 for a stumble that has come to rest.
    const Case cases[] = {
        {"swim lies forward, low in the water", [](auto& a) { a.SetBool("swim", true); }, 0.6,
         [](const Body& b) {
             // Standing, the head is near 0.88, so below 0.25 with the head well ahead of the hips
             // means the body is stretched out flat.
             EXPECT_LT(b.head.y, 0.25f);
             EXPECT_GT(b.head.z, b.hips.z + 0.4f);
             EXPECT_LT(b.foot[0].z, b.hips.z - 0.25f);
         }},
        {"skate rides the board, arms out", [](auto& a) { a.SetBool("skate", true); }, 0.6,
         [](const Body& b) {
             for (const glm::vec3& f : b.foot) EXPECT_GT(f.y, 0.05f) << "on the deck";
             EXPECT_GT(b.hand[1].x - b.hand[0].x, 0.6f);
         }},
        {"the long jump sails with both legs reaching forward", [](auto& a) { a.SetTrigger("jumpair"); }, 0.55,
         [](const Body& b) {
             for (const glm::vec3& f : b.foot) EXPECT_GT(f.z, b.hips.z + 0.2f);
         }},
        {"the hurdle: lead leg ahead, trail leg out to the side", [](auto& a) { a.SetTrigger("jumpobstacle"); }, 1.0,
         [](const Body& b) {
             // The left leg leads, so its foot is compared along z, and the right leg trails, so
             // its foot is compared along x.
             EXPECT_GT(b.foot[0].z, b.hips.z + 0.25f);
             EXPECT_GT(b.foot[1].x, b.hips.x + 0.25f);
         }},
        {"the vault turns over the box", [](auto& a) { a.SetTrigger("gymnastics"); }, 0.85,
         [](const Body& b) { EXPECT_LT(b.head.y, b.hips.y); }},
        {"a stumble ends flat on the ground", [](auto& a) { a.SetTrigger("stumble"); }, 3.0,
         [](const Body& b) {
             EXPECT_LT(b.head.y, 0.3f);
             EXPECT_GT(b.head.z, b.hips.z + 0.4f);
         }},
        {"a loss hangs the head", [](auto& a) { a.SetTrigger("lose"); }, 0.6,
         [](const Body& b) { EXPECT_GT(b.head.z, b.neck.z + 0.05f); }},
        {"a win throws both arms up", [](auto& a) { a.SetTrigger("win"); }, 0.6,
         [](const Body& b) {
             for (const glm::vec3& h : b.hand) EXPECT_GT(h.y, b.head.y);
         }},
        {"the finish walk raises one hand to the crowd", [](auto& a) { a.SetTrigger("runhi5"); }, 0.4,
         [](const Body& b) {
             EXPECT_GT(b.hand[1].y, b.head.y);
             EXPECT_LT(b.hand[0].y, b.neck.y);
         }},
    };
    {
        // The inner block ends this scene before the loop builds the next one, which needs the
        // singletons for itself.
        GameSceneFixture menu(2, 3);
        EXPECT_NEAR(Figure(menu).Now().head.y, 0.88f, 0.03f) << "the menu shows the racer standing";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture fresh(2, 3);
        const Figure racer(fresh);
        c.enter(racer.animator());
        fresh.runner->StepSeconds(c.seconds);
        c.check(racer.Now());
    }
}

TEST_F(RacerPoseTest, TheRunCycleSwingsTheLegsInTurnAndATimeScaleOfZeroHoldsThePose) {
    player.animator().SetBool("run", true);
    game.runner->StepSeconds(0.5);
    // Starts beyond the swing expected on either side, so the first frame replaces both values.
    float minZ = 1.0f, maxZ = -1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        game.runner->Step();
        const Body b = player.Now();
        // Feet on opposite sides of the hips give a negative product: 0.2 and -0.2 make -0.04,
        // while both 0.2 ahead make 0.04 and fail. The 0.01 allows the moment the feet pass each
        // other, both within 0.1 of the hips.
        EXPECT_LT((b.foot[0].z - b.hips.z) * (b.foot[1].z - b.hips.z), 0.01f) << "one foot ahead while the other is behind";
        minZ = std::min(minZ, b.foot[0].z - b.hips.z);
        maxZ = std::max(maxZ, b.foot[0].z - b.hips.z);
    }
    // Feet that never left the hips would pass the product test above, so the swing must also
    // reach 0.15 both ways.
    EXPECT_GT(maxZ, 0.15f);
    EXPECT_LT(minZ, -0.15f);

    const Body before = player.Now();
    // The scale is global, so it is set back to 1 right after the held frames; otherwise later
    // scenes would stand still too.
    Time::timeScale = 0.0f;
    game.runner->StepSeconds(0.3);
    Time::timeScale = 1.0f;
    const Body after = player.Now();
    EXPECT_EQ(before.foot[0], after.foot[0]);
    EXPECT_EQ(before.hand[1], after.hand[1]);
}

// Worn gear rides rigidly on its limb in every pose; the skateboard stays flat under the racer.
TEST_F(RacerPoseTest, GearStaysOnTheLimbItIsWornOn) {
    PlayerRefrences& o = player.outfit();
    // Switches on the gear of several sports at once, whatever state the racer is in, so that the
    // pieces measured below are there together.
    for (const Ref<GameObject>& gear : {o.swimmingObjects, o.jumpFarAdvanced, o.jumpObsBasic, o.jumpStick,
                                        o.runningBasic, o.safetyiesobjects, o.skateBoard})
        gear->SetActive(true);
    game.runner->Step();
    struct Worn {
        const char* piece;
        const char* limb;
    };
    const Worn worn[] = {{"Cap", "Neck"}, {"Goggles", "Neck"}, {"Helmet", "Neck"}, {"Shoe", "Hip"}};
    // A piece fixed to a limb keeps its distance from the limb's pivot however the limb turns, so
    // a changed gap means the piece has slipped.
    const auto gaps = [&] {
        std::vector<float> out;
        for (const Worn& w : worn)
            out.push_back(glm::distance(player.One(w.piece).position(), player.One(w.limb).position()));
        return out;
    };
    const std::vector<float> rest = gaps();
    const float deckY = player.One("Deck").position().y;
    for (const char* trigger : {"jumpair", "gymnastics", "stumble"}) {
        SCOPED_TRACE(trigger);
        player.animator().SetTrigger(trigger);
        for (int frame = 0; frame < 40; ++frame) {
            game.runner->Step();
            const std::vector<float> now = gaps();
            for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], rest[i], 1e-4f) << worn[i].piece;
        }
        EXPECT_NEAR(player.One("Deck").position().y, deckY, 1e-5f);
    }
}

// The pose is looks only: a race plays out the same, event for event, with every pose switched off.
TEST(RacerPose, ChangesNothingInTheRace) {
    // Plays 40 seconds with the same scene arguments and the same rule for presses, so the poses
    // are the only difference between two calls.
    const auto race = [](bool posed) {
        std::vector<std::string> events;
        // The listener writes into a local vector, so it has to be removed before this function
        // returns.
        RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) { events.push_back(ev + f.ToJson().dump()); });
        {
            GameSceneFixture game(12, 3);
            if (!posed)
                for (const char* racer : {"Player", "Opponent1", "Opponent2"})
                    for (RacerPose* pose : game.runner->scene().Find(racer, true)->GetComponentsInChildren<RacerPose>(true))
                        pose->SetEnabled(false);
            GameManager::instance->StartGame();
            for (double t = 0.0; t < 40.0; t += 0.5) {
                game.runner->StepSeconds(0.5);
                // Now and then the right state, so the player jumps, swims and vaults too.
                const PlayercharcterHolder& p = *game.level().playercharcterHolder;
                // `t * 2` counts the half-second rounds, so a press falls on every third one: 0,
                // 1.5, 3.0 seconds and so on. Between areas there is no `groundArea` and nothing
                // is pressed.
                if (p.groundArea && static_cast<int>(t * 2) % 3 == 0)
                    game.level().OnStateButtonPressed(p.groundArea->playerState);
            }
        }
        RaceEvents::Listen(nullptr);
        return events;
    };
    const std::vector<std::string> posed = race(true);
    const std::vector<std::string> still = race(false);
    // Two empty logs would also be equal, so the race must first prove eventful.
    EXPECT_GT(posed.size(), 50u);
    EXPECT_EQ(posed, still);
}

}  // namespace
}  // namespace medley
