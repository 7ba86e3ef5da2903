/*
 * Runs a headless race and checks how the player's character reacts to the areas it enters and the
 * state buttons it is given. Most tests find a seed whose track holds the wanted area, set the
 * racer down just short of it, step frames until the racer enters by itself, then press a state
 * and read speed, score multiplier, effects and gear. Physics step counts, not frame counts, give
 * the expected distances. The time scale and the manager instances are shared globals, so a test
 * that stops the clock must set it going again. The last tests work on the outfit directly,
 * swapping materials and the stick without running a race.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/RacerContent.h"
#include "game/content/TrackLayout.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/StattePressButton.h"
#include "PlayerRaceFixture.h"

namespace medley {
namespace {

// Seconds in one physics step. Speeds are checked as speed times this times the steps taken,
// because the racer's position advances with physics steps, which do not line up one to one with
// frames.
constexpr float kStep = Time::kFixedDeltaTime;

// What the sum of n frame deltas comes to, added the way the grace timer adds them.
float FrameTime(int frames) {
    // Adding one delta at a time repeats the rounding of the timer's own float sum. Multiplying
    // the delta by the count could land on a neighbouring float, and the test for a period of
    // exactly this sum would then be off by a frame.
    float sum = 0.0f;
    for (int i = 0; i < frames; ++i) sum += static_cast<float>(HeadlessRunner::kFrameSeconds);
    return sum;
}

// No button is pressed, so the racer enters the water still running and the grace period ends in a
// bad judgement. The two rows pin the comparison from both sides: a period just under the sum of
// 30 deltas fires on update 30, while one equal to that sum must wait for update 31.
TEST(PlayerCharacter, TheGraceTimerFiresOnlyStrictlyAfterThePeriod) {
    const std::uint32_t seed = SeedWith(2, PlayerState::swimming);
    struct Row {
        float period;
        int firingUpdate;  // counting the entry frame's update as the first
    };
    // 30 frame deltas come to just over 0.5; a period of exactly that sum needs one more frame.
    for (const Row row : {Row{0.5f, 30}, Row{FrameTime(30), 31}}) {
        SCOPED_TRACE(row.period);
        PlayerRace race(2, seed);
        PlayercharcterHolder& p = race.player();
        p.timeTochange = row.period;
        GroundArea& water = *race.Find(PlayerState::swimming);
        race.PlaceBefore(water);
        ASSERT_TRUE(race.RunInto(water));
        // RunInto has already used one update, the entry frame. For a firing update of 30 this
        // steps 28 more, so 29 have run and nothing may have happened yet; the single step further
        // down is then the 30th.
        race.runner->Step(row.firingUpdate - 2);
        EXPECT_TRUE(p.waitingChange);
        EXPECT_FALSE(p.slowDown);
        EXPECT_FALSE(race.shaking());
        // The whole penalty lands in this one frame: the wait ends, the crawl and the camera shake
        // start, and a vibration pulse is recorded.
        race.runner->Step();
        EXPECT_FALSE(p.waitingChange);
        EXPECT_TRUE(p.slowDown);
        EXPECT_TRUE(race.shaking());
        EXPECT_EQ(race.pulses().back(), 75);
    }
}

TEST(PlayerCharacter, AtTimeScaleZeroNeitherTheGraceTimerNorTheRacerMoves) {
    PlayerRace race(2, SeedWith(2, PlayerState::swimming));
    PlayercharcterHolder& p = race.player();
    GroundArea& water = *race.Find(PlayerState::swimming);
    race.PlaceBefore(water);
    ASSERT_TRUE(race.RunInto(water));
    // Taken after the entry frame, so the timer is in the middle of its wait. The later
    // comparisons are exact rather than approximate, because a stopped clock must add nothing at
    // all.
    const float counted = p.currentChangeTime;
    const float at = race.z();
    Time::timeScale = 0.0f;
    race.runner->Step(120);
    EXPECT_EQ(p.currentChangeTime, counted);
    EXPECT_EQ(race.z(), at);
    EXPECT_TRUE(p.waitingChange);
    // The time scale is global and has to be back at 1 for the rest of this test and for tests
    // that follow. With the entry frame already counted, these 30 frames make 31 updates, enough
    // to end the grace if the pause neither reset nor advanced it.
    Time::timeScale = 1.0f;
    race.runner->Step(30);
    EXPECT_FALSE(p.waitingChange) << "the wait goes on where it stood";
    EXPECT_GT(race.z(), at);
}

TEST(PlayerCharacter, EachStateRunsAtItsSpeed) {
    struct Row {
        PlayerState area;
        PlayerState pressed;
        float speed;
    };
    // In the first six rows the pressed state matches the area, so the state's own speed shows.
    // The last row presses swimming on a running area, where the crawl of 1 replaces swimming's
    // 1.6.
    const Row rows[] = {
        {PlayerState::runningNormal, PlayerState::runningNormal, 2.0f},
        {PlayerState::skateBoard, PlayerState::skateBoard, 2.2f},
        {PlayerState::swimming, PlayerState::swimming, 1.6f},
        {PlayerState::jumpingObstacle, PlayerState::jumpingObstacle, 1.6f},
        {PlayerState::jumpingInAir, PlayerState::jumpingInAir, 1.6f},
        {PlayerState::gymnastics, PlayerState::gymnastics, 1.6f},
        {PlayerState::runningNormal, PlayerState::swimming, 1.0f},  // slowed for the wrong state
    };
    constexpr int kLevel = 26;  // every kind of area can come up
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(ToString(row.area)) + " / " + std::string(ToString(row.pressed)));
        // The seed search uses the same level as the race, since a seed found on another level
        // need not give a track with this area.
        PlayerRace race(kLevel, SeedWith(kLevel, row.area));
        GroundArea& area = *race.Find(row.area);
        race.PlaceBefore(area);
        ASSERT_TRUE(race.RunInto(area));
        race.Press(row.pressed);
        const float from = race.z();
        const long stepsFrom = race.steps();
        race.runner->Step(30);
        const long taken = race.steps() - stepsFrom;
        // Thirty frames are half a second, which holds 25 physics steps. A skateboard row should
        // therefore cover 2.2 * 0.02 * 25 = 1.1 units.
        EXPECT_EQ(taken, 25);
        EXPECT_NEAR(race.z() - from, row.speed * kStep * static_cast<float>(taken), 1e-4f);
        EXPECT_FLOAT_EQ(race.player().transform().position().x, TrackLayout::kPlayerLaneX) << "never steers";
    }
}

TEST(PlayerCharacter, AWrongStateKeepsFullSpeedThroughTheGraceThenCrawls) {
    PlayerRace race(2, SeedWith(2, PlayerState::swimming));
    PlayercharcterHolder& p = race.player();
    GroundArea& water = *race.Find(PlayerState::swimming);
    race.PlaceBefore(water);
    ASSERT_TRUE(race.RunInto(water));
    const int badBefore = race.badBursts;

    float from = race.z();
    long stepsFrom = race.steps();
    // With the entry frame this makes 28 updates, still inside the grace, so the distance is
    // measured entirely at full speed. The next three frames bring the count to 31 and carry the
    // racer past the end of it.
    race.runner->Step(27);
    EXPECT_FALSE(p.slowDown);
    EXPECT_NEAR(race.z() - from, 2.0f * kStep * static_cast<float>(race.steps() - stepsFrom), 1e-4f)
        << "a running racer in water runs at 2 while it may still switch";

    race.runner->Step(3);
    ASSERT_TRUE(p.slowDown);
    EXPECT_EQ(race.badBursts, badBefore + 1);
    // Position and step count are sampled again after the penalty, so that no full-speed steps mix
    // into the crawl measurement.
    from = race.z();
    stepsFrom = race.steps();
    race.runner->Step(30);
    EXPECT_NEAR(race.z() - from, 1.0f * kStep * static_cast<float>(race.steps() - stepsFrom), 1e-4f);

    // The right switch after the grace lifts the crawl at once but earns nothing.
    const int multiplier = race.level().currentMultiply;
    race.Press(PlayerState::swimming);
    EXPECT_FALSE(p.slowDown);
    EXPECT_FALSE(race.shaking());
    EXPECT_EQ(race.level().currentMultiply, multiplier);
    from = race.z();
    stepsFrom = race.steps();
    race.runner->Step(30);
    EXPECT_NEAR(race.z() - from, 1.6f * kStep * static_cast<float>(race.steps() - stepsFrom), 1e-4f);

    const float progress = race.progressShown();
    EXPECT_GT(progress, 0.0f);
    // The tolerance is the share of the track covered in one physics step at speed 2, which leaves
    // room for the slider and the position being read one step apart.
    EXPECT_NEAR(progress, 1.0f - glm::distance(p.transform().position(), p.endPoint) / p.totalDistance,
                2.0f * kStep / p.totalDistance)
        << "the slider follows the racer's share of the way to the finish";
}

TEST(PlayerCharacter, ASwitchAheadOfItsAreaIsWrongUntilTheAreaArrives) {
    PlayerRace race(2, SeedWith(2, PlayerState::swimming));
    PlayercharcterHolder& p = race.player();
    GroundArea& water = *race.Find(PlayerState::swimming);
    race.PlaceBefore(water);
    // A single frame leaves the racer short of the water, which the assertion below confirms. Were
    // it already inside, the press would count as a right switch and the test would prove nothing.
    race.runner->Step();
    ASSERT_NE(p.groundArea.get(), &water);
    // Raises the multiplier to 2 first, so that the drop back to 1 caused by the wrong press can
    // be seen.
    race.level().OnGoodAction();
    ASSERT_EQ(race.level().currentMultiply, 2);

    race.Press(PlayerState::swimming);
    EXPECT_EQ(race.level().currentMultiply, 1) << "judged against the area the racer is still in";
    EXPECT_TRUE(p.slowDown);
    EXPECT_TRUE(race.shaking());

    ASSERT_TRUE(race.RunInto(water));
    EXPECT_FALSE(p.slowDown) << "arriving in the state the area asks for lifts the crawl";
    EXPECT_FALSE(race.shaking());
    EXPECT_EQ(race.level().currentMultiply, 1) << "arriving earns nothing";

    // 45 frames run well past the grace period. For a racer already in the right state its expiry
    // brings neither penalty nor reward, and the wait stays open until a tap settles it.
    race.runner->Step(45);
    EXPECT_TRUE(p.waitingChange) << "a right state outlasts the grace without a judgement";
    EXPECT_FALSE(p.slowDown);
    race.Press(PlayerState::swimming);
    EXPECT_EQ(race.level().currentMultiply, 2) << "the first tap in the area is its judgement";
    EXPECT_FALSE(p.waitingChange);
}

// Covers the starting state and another one, since tapping the state already worn must still
// replay the effect and the loop sound.
TEST(PlayerCharacter, ARepeatedTapRunsTheSwitchAgainAndIsJudgedOnce) {
    for (const PlayerState state : {PlayerState::runningNormal, PlayerState::swimming}) {
        SCOPED_TRACE(std::string(ToString(state)));
        PlayerRace race(2, SeedWith(2, state));
        PlayercharcterHolder& p = race.player();
        GroundArea& area = *race.Find(state);
        race.PlaceBefore(area);
        race.runner->Step();
        // Pressed before the area is reached, so the racer arrives in the right state and the area
        // is still unjudged when the next tap comes.
        race.Press(state);
        ASSERT_TRUE(race.RunInto(area));
        // Gives the transition effect time to stop and the loop sound time to pass 0.4 seconds.
        // Without both, the effect starting afresh and the sound dropping below 0.05 could not be
        // told from leftovers of the first press.
        race.runner->Step(30);
        ASSERT_TRUE(p.waitingChange);
        ASSERT_FALSE(p.transitionEfects->isEmitting());
        ASSERT_GT(p.loopAudioSource->time(), 0.4f);
        const int multiplier = race.level().currentMultiply;

        race.Press(state);
        EXPECT_TRUE(p.transitionEfects->isEmitting());
        EXPECT_EQ(race.level().currentMultiply, multiplier + 1);
        EXPECT_FALSE(p.waitingChange);
        race.runner->Step();
        EXPECT_LT(p.loopAudioSource->time(), 0.05f) << "the loop starts over";
        EXPECT_TRUE(p.loopAudioSource->isPlaying());

        race.runner->Step(30);
        race.Press(state);
        EXPECT_TRUE(p.transitionEfects->isEmitting());
        EXPECT_EQ(race.level().currentMultiply, multiplier + 1) << "only the first judgement pays";
        EXPECT_FALSE(p.slowDown);
    }
}

using Gear = Ref<GameObject> PlayerRefrences::*;
// Pointers to members let one list serve any outfit: each entry names a slot, and the outfit is
// supplied when the slot is read. A piece of gear missing from this list is not checked by
// ExpectWorn.
const std::vector<Gear> kAllGear = {&PlayerRefrences::swimmingObjects, &PlayerRefrences::jumpFarAdvanced,
                                    &PlayerRefrences::jumpObsBasic,    &PlayerRefrences::jumpStick,
                                    &PlayerRefrences::runningBasic,    &PlayerRefrences::safetyiesobjects,
                                    &PlayerRefrences::skateBoard};

// Goes through the full gear list rather than just the worn pieces, so gear left on from an
// earlier state fails as surely as gear that did not appear.
void ExpectWorn(const PlayerRefrences& outfit, const std::vector<Gear>& worn) {
    for (size_t i = 0; i < kAllGear.size(); ++i) {
        const bool expected = std::find(worn.begin(), worn.end(), kAllGear[i]) != worn.end();
        EXPECT_EQ((outfit.*kAllGear[i])->activeSelf(), expected) << (outfit.*kAllGear[i])->name;
    }
}

// Each row gets a fresh race that has not started, so the idle look is checked first. No frame is
// stepped between the presses and the checks, so what is verified is what a switch does at once.
TEST(PlayerCharacter, EachStatePutsOnItsLookAndRunningTakesItOff) {
    using P = PlayerRefrences;
    struct Row {
        PlayerState state;
        std::vector<Gear> worn;
        bool jumpLook;
        const char* loop;  // null: no loop sound
        float runSpeed;
    };
    const Row rows[] = {
        {PlayerState::runningNormal, {&P::runningBasic}, false, "run", 2.0f},
        {PlayerState::jumpingObstacle, {&P::safetyiesobjects, &P::jumpFarAdvanced}, true, nullptr, 1.6f},
        {PlayerState::jumpingInAir, {&P::safetyiesobjects, &P::jumpObsBasic}, true, nullptr, 1.6f},
        {PlayerState::swimming, {&P::swimmingObjects}, false, "swim", 1.6f},
        {PlayerState::skateBoard, {&P::skateBoard, &P::safetyiesobjects, &P::runningBasic}, false, "skate", 2.2f},
        {PlayerState::gymnastics, {&P::safetyiesobjects, &P::jumpFarAdvanced}, true, nullptr, 1.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(ToString(row.state)));
        PlayerRace race(2, 1, false);
        PlayercharcterHolder& p = race.player();
        ExpectWorn(race.outfit(), {&P::runningBasic});
        EXPECT_FALSE(p.loopAudioSource->isPlaying());
        race.level().StartPlaying(false);
        EXPECT_TRUE(p.animator->GetBool("run")) << "leaving idle starts the run cycle";

        race.Press(row.state);
        ExpectWorn(race.outfit(), row.worn);
        const MeshRenderer& body = *race.outfit().bodyRedrer;
        EXPECT_EQ(body.materials()[1], row.jumpLook ? race.outfit().jumpMaterial : race.outfit().runMaterial);
        EXPECT_EQ(p.loopAudioSource->isPlaying(), row.loop != nullptr);
        // The clip is compared just for states that have a loop; for the silent ones it is enough
        // that the source is not playing.
        if (row.loop) {
            EXPECT_EQ(p.loopAudioSource->clip->name(), row.loop);
        }
        EXPECT_FLOAT_EQ(p.runSpeed, row.runSpeed);
        const bool swimming = row.state == PlayerState::swimming;
        EXPECT_EQ(p.animator->GetBool("swim"), swimming);
        EXPECT_EQ(p.animator->GetBool("skate"), row.state == PlayerState::skateBoard);
        EXPECT_EQ(p.swimmingParticles->isEmitting(), swimming);
        EXPECT_EQ(p.runSmokeParticles->isEmitting(), !swimming);
        EXPECT_FLOAT_EQ(p.capsuleCollider->center().y, swimming ? 0.62f : 0.485f);
        EXPECT_FLOAT_EQ(p.capsuleCollider->center().z, 0.0f);

        // Going back to running must undo what the row's state put on, including the raised
        // collider centre, the swimming particles and the jump material. For the running row
        // itself, this is a repeated press that must change nothing.
        race.Press(PlayerState::runningNormal);
        ExpectWorn(race.outfit(), {&P::runningBasic});
        EXPECT_EQ(body.materials()[1], race.outfit().runMaterial);
        EXPECT_EQ(p.loopAudioSource->clip->name(), "run");
        EXPECT_FLOAT_EQ(p.runSpeed, 2.0f);
        EXPECT_FALSE(p.animator->GetBool("swim"));
        EXPECT_FALSE(p.animator->GetBool("skate"));
        EXPECT_FALSE(p.swimmingParticles->isEmitting());
        EXPECT_FLOAT_EQ(p.capsuleCollider->center().y, 0.485f);
    }
}

TEST(PlayerCharacter, AHurdleAreaBringsOutTheStickInAnyState) {
    PlayerRace race(1, 1);  // the tutorial opens with hurdles
    PlayercharcterHolder& p = race.player();
    GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
    ASSERT_FALSE(p.playerRef->jumpStick->activeSelf());
    race.PlaceBefore(hurdles);
    ASSERT_TRUE(race.RunInto(hurdles));
    // The racer has not switched, so it was entering the area, not the state, that brought out the
    // stick.
    EXPECT_EQ(p.playerState, PlayerState::runningNormal);
    EXPECT_TRUE(p.playerRef->jumpStick->activeSelf());
    EXPECT_EQ(p.animator->currentState(), "PreJump");
    // One right and one wrong state for this area, to show that the stick depends on neither.
    for (const PlayerState state : {PlayerState::jumpingObstacle, PlayerState::runningNormal}) {
        race.Press(state);
        EXPECT_TRUE(p.playerRef->jumpStick->activeSelf()) << "no switch puts the stick away";
    }
}

TEST(PlayerCharacter, HintsComeFromTheFirstTwoAreasEachOnce) {
    PlayerRace race(1, 1);  // hurdles, running, hurdles; buttons run, hurdles
    PlayercharcterHolder& p = race.player();
    p.ActivateShowint();
    TutorialManager& tutorial = *race.level().tutorialManager;
    const auto placed = race.Placed();
    const auto& buttons = race.level().buttons;
    ASSERT_EQ(placed.size(), 5u);
    ASSERT_EQ(buttons.size(), 2u);

    struct Step {
        GroundArea* area;
        bool hint;
        int button;  // the one the hand points at
    };
    // The second visit to the first area shows that a hint does not repeat, and the third area
    // shows that hints stop after two. Where no hint is due, the button number is a filler that is
    // not read.
    const Step steps[] = {{placed[1], true, 1}, {placed[1], false, 0}, {placed[2], true, 0}, {placed[3], false, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.area->gameObject().name);
        if (p.groundArea.get() == step.area) {
            // Back to the start and out of the volume, so the same trigger is entered again.
            p.transform().SetPosition({TrackLayout::kPlayerLaneX, 0, TrackLayout::kStartZ});
            // RunInto succeeds as soon as this field names the wanted area. Left as it was, it
            // would report success on the first frame without the racer entering anything.
            p.groundArea = placed[0];
            race.runner->Step();
        }
        race.PlaceBefore(*step.area);
        ASSERT_TRUE(race.RunInto(*step.area));
        EXPECT_EQ(tutorial.waitMark, step.hint);
        // The hint is marked on entry, but the clock is checked a frame later, and the same holds
        // when it is released below.
        race.runner->Step();
        EXPECT_EQ(Time::timeScale, step.hint ? 0.0f : 1.0f) << "only a hint stops the clock";
        if (!step.hint) continue;
        StattePressButton& chosen = *buttons[static_cast<size_t>(step.button)];
        EXPECT_TRUE(chosen.waitCorrect);
        // Answering the hint is what sets the clock going again; otherwise the racer would stand
        // still and the next RunInto would run out of frames.
        chosen.OnButtonPressed();
        EXPECT_FALSE(tutorial.waitMark);
        race.runner->Step();
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    EXPECT_EQ(p.firstInputdone, 2);
}

TEST(PlayerOutfit, MaterialSwapsChangeOnlyTheirSlotOfTheirOwnBody) {
    PlayerRace race(2, 1, false);
    // A second player in the same scene, built the same way, shows whether a swap on one body
    // leaks into another.
    GameObject& other =
        race.runner->scene().Instantiate([](Scene& s, Transform*) -> GameObject& { return AddPlayer(s); });
    race.runner->Step();
    PlayerRefrences& outfit = race.outfit();
    PlayerRefrences& otherOutfit = *other.GetComponent<PlayercharcterHolder>()->playerRef;
    MeshRenderer& body = *outfit.bodyRedrer;
    // A copy, not a reference, so it keeps the original materials to compare with after each swap.
    const std::vector<Material> start = body.materials();
    ASSERT_GE(start.size(), 2u);
    ASSERT_EQ(outfit.materialBodyIndex, 1);
    ASSERT_NE(outfit.runMaterial, outfit.jumpMaterial);

    outfit.ChangeToJumpMaterial();
    const std::vector<Material> jumped = body.materials();
    EXPECT_EQ(jumped[0], start[0]);
    EXPECT_EQ(jumped[1], outfit.jumpMaterial);
    outfit.ChangeToJumpMaterial();
    EXPECT_EQ(body.materials(), jumped) << "the same swap twice changes nothing more";
    EXPECT_EQ(otherOutfit.bodyRedrer->materials(), start) << "each body has its own materials";

    outfit.ChangeToRunMaterial();
    EXPECT_EQ(body.materials(), start);

    // One past the last slot, the smallest index that is out of range. The swap must leave the
    // list as it is and log a message naming the field.
    outfit.materialBodyIndex = static_cast<int>(start.size());
    LogCapture log;
    outfit.ChangeToJumpMaterial();
    EXPECT_EQ(body.materials(), start);
    EXPECT_TRUE(log.Contains("materialBodyIndex")) << "a slot the body lacks is reported";
}

TEST(PlayerOutfit, TheStickSwitchIgnoresAnOutfitWithoutOne) {
    PlayerRace race(2, 1, false);
    PlayerRefrences& outfit = race.outfit();
    // Held separately so that the stick can still be inspected once the outfit's own reference is
    // cleared.
    GameObject& stick = *outfit.jumpStick;
    // Ending on false leaves the stick hidden, so if the later call with true still reached it,
    // the stick would show up as active.
    for (const bool value : {true, false}) {
        outfit.ChangeJumpStickState(value);
        EXPECT_EQ(stick.activeSelf(), value);
    }
    outfit.jumpStick.reset();
    // Capture starts after the reference is cleared, so an entry here can come just from the call
    // under test. Unlike a bad material slot, a missing stick is accepted silently.
    LogCapture log;
    outfit.ChangeJumpStickState(true);
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace medley
