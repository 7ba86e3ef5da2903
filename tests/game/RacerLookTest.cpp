#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/characters/EnemyCharcter.h"
#include "game/content/RacerFigure.h"
#include "game/effects/GroundShadow.h"
#include "PlayerRaceFixture.h"

namespace medley {
namespace {

// How many of each named shape a racer's figure draws now.
std::map<std::string, int> Drawn(const PlayerRefrences& outfit) {
    std::map<std::string, int> out;
    for (const MeshRenderer* r : outfit.gameObject().GetComponentsInChildren<MeshRenderer>(false))
        if (r->isDrawn()) ++out[r->gameObject().name];
    return out;
}

// What every racer shows in every state, on top of which a state may add only what its sport uses.
const std::map<std::string, int> kSelf{{"Body", 1}, {"Head", 1}, {"Leg", 2}, {"Arm", 2}};

struct Look {
    PlayerState state;
    std::map<std::string, int> added;
};
const Look kLooks[] = {
    {PlayerState::runningNormal, {{"Shoe", 2}}},
    {PlayerState::jumpingObstacle, {{"Shoe", 2}}},
    {PlayerState::jumpingInAir, {{"Shoe", 2}}},
    {PlayerState::swimming, {{"Cap", 1}, {"Goggles", 1}}},
    {PlayerState::skateBoard, {{"Shoe", 2}, {"Helmet", 1}, {"Deck", 1}, {"Wheels", 2}}},
    {PlayerState::gymnastics, {{"Shoe", 2}}},
};

void ExpectLook(const PlayerRefrences& outfit, const Look& look, const std::map<std::string, int>& own) {
    std::map<std::string, int> expected = kSelf;
    for (const auto& [name, count] : own) expected[name] = count;
    for (const auto& [name, count] : look.added) expected[name] = count;
    EXPECT_EQ(Drawn(outfit), expected);
}

// One head and one pair of shoes in every state: hair, or the cap or helmet the sport asks for,
// never two at once; nothing held but the board, and that only on the board. The opponents' back
// numbers go with them everywhere.
TEST(RacerLook, EachStateShowsItsSportAndTheRacerStaysItself) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(std::string(ToString(look.state)));
        PlayerRace race(12, 1);
        race.Press(look.state);
        ExpectLook(race.outfit(), look, {});

        const std::map<std::string, int> numbered{{"NumberBib", 1}, {"NumberStroke", 2}};
        EnemyCharcter& opponent = *race.level().enemyCharcter.front();
        switch (look.state) {
            case PlayerState::runningNormal: opponent.GotoNormalRunning(); break;
            case PlayerState::jumpingObstacle: opponent.GoToJumpOverBarrier(); break;
            case PlayerState::jumpingInAir: opponent.GoToAirJump(); break;
            case PlayerState::swimming: opponent.GoToSwimmnigState(); break;
            case PlayerState::skateBoard: opponent.GotoSkateBoard(); break;
            case PlayerState::gymnastics: opponent.GoToGymnasticsState(); break;
            default: break;
        }
        ExpectLook(*opponent.playerRef, look, numbered);
    }
}

// The stick a hurdle area brings out is nothing anyone carries.
TEST(RacerLook, AHurdleAreaPutsNothingInTheHands) {
    PlayerRace race(2, SeedWith(2, PlayerState::jumpingObstacle));
    GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
    const std::map<std::string, int> before = Drawn(race.outfit());
    race.PlaceBefore(hurdles);
    ASSERT_TRUE(race.RunInto(hurdles));
    ASSERT_TRUE(race.outfit().jumpStick->activeSelf());
    EXPECT_EQ(Drawn(race.outfit()), before);
}

// The player's arrow goes down with the head into the water instead of hanging in the air.
TEST(RacerLook, ThePlayersArrowStaysOverItsHead) {
    PlayerRace race(12, 1);
    const Transform& head = RacerFigure::Head(race.outfit()).transform();
    const Transform& arrow = race.player().playerArrow->transform();
    race.runner->Step(10);
    const glm::vec3 above = arrow.position() - head.position();
    race.Press(PlayerState::swimming);
    race.runner->Step(60);
    ASSERT_LT(head.position().y, 0.7f) << "the swimmer's head is low";
    EXPECT_LT(glm::distance(arrow.position() - head.position(), above), 0.05f);
}

// The shadow stays on the ground through a jump, smaller while the racer is up, and goes with the
// racer when it is put somewhere new.
TEST(RacerLook, TheShadowStaysOnTheGroundUnderAJump) {
    HeadlessRunner runner([](Scene& s) {
        GameObject& racer = s.CreateObject("racer");
        s.CreateObject("Shadow", &racer.transform()).AddComponent<GroundShadow>();
    });
    const auto frame = [&] { runner.Step(); };
    frame();
    GameObject& racer = *runner.scene().Find("racer");
    GameObject& disc = *runner.scene().Find("Shadow");
    const GroundShadow& shadow = *disc.GetComponent<GroundShadow>();
    const float ground = disc.transform().position().y;
    const float size = disc.transform().localScale().x;
    EXPECT_NEAR(ground, shadow.lift, 1e-6f);

    struct Step {
        float y;
        float expectedGround;
        bool smaller;
    };
    // Up and down by small steps (a jump), then one big rise (a podium step), then back down.
    const Step steps[] = {{0.1f, 0, true}, {0.25f, 0, true}, {0.4f, 0, true}, {0.2f, 0, true}, {0.0f, 0, false},
                          {0.6f, 0.6f, false}, {0.0f, 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        racer.transform().SetPosition({1.0f, s.y, 2.0f});
        frame();
        EXPECT_NEAR(disc.transform().position().y, s.expectedGround + shadow.lift, 1e-5f);
        EXPECT_NEAR(disc.transform().position().x, 1.0f, 1e-6f);
        if (s.smaller) EXPECT_LT(disc.transform().localScale().x, size);
        else EXPECT_FLOAT_EQ(disc.transform().localScale().x, size);
    }
}

}  // namespace
}  // namespace medley
