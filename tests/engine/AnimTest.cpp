/*
 * Drives an AnimationController frame by frame through a small state machine and checks which
 * state it is in and how far along. RacerSet builds the states and transitions, the fixture puts a
 * controller using them into a headless scene, and the tests set parameters and then step. A
 * parameter takes effect at the next step, not when it is set. A step is 1/60 s at time scale 1,
 * and the expected times follow from that. The last test builds a ControllerSet on its own to
 * check what it rejects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/anim/ControllerSet.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {
namespace {

using Kind = ControllerSet::Condition::Kind;

// idle -> run on "run", back on !"run"; any -> jump on "jumpair"; jump -> run at its end.
std::shared_ptr<ControllerSet> RacerSet(const std::string& name = "racer") {
    // Parameters are added before the transitions that name them, because a transition with an
    // unknown parameter is left out.
    auto set = std::make_shared<ControllerSet>(name);
    set->AddBool("run");
    set->AddTrigger("jumpair");
    set->AddFloat("offset");
    set->AddState({.name = "idle", .length = 2.0f, .loop = true});
    set->AddState({.name = "run", .length = 0.5f, .loop = true, .cycleOffsetParameter = "offset"});
    set->AddState({.name = "jump", .length = 1.0f, .loop = false});
    set->AddTransition({.from = "idle", .to = "run", .conditions = {{Kind::IfTrue, "run"}}});
    set->AddTransition({.from = "run", .to = "idle", .conditions = {{Kind::IfFalse, "run"}}});
    // With canTransitionToSelf off, a trigger set during the jump is not consumed by restarting
    // it; it stays set until another state is current.
    set->AddTransition({.from = ControllerSet::kAnyState,
                        .to = "jump",
                        .conditions = {{Kind::Trigger, "jumpair"}},
                        .canTransitionToSelf = false});
    set->AddTransition({.from = "jump", .to = "run", .atEnd = true});
    return set;
}

// The runner's constructor already runs the lambda, since tests use anim before the first step.
// anim must therefore be declared before runner: declared after it, its nullptr initialiser would
// wipe the pointer just stored.
struct AnimFixture : ::testing::Test {
    AnimationController* anim = nullptr;
    HeadlessRunner runner{[this](Scene& s) {
        anim = &s.CreateObject("racer").AddComponent<AnimationController>();
        anim->SetControllerSet(RacerSet());
    }};
};

TEST_F(AnimFixture, ParametersDriveTransitionsAndTriggersAreConsumedOnce) {
    runner.Step();
    EXPECT_EQ(anim->currentState(), "idle");
    anim->SetBool("run", true);
    runner.Step();
    EXPECT_EQ(anim->currentState(), "run");

    anim->SetTrigger("jumpair");
    EXPECT_TRUE(anim->GetTrigger("jumpair"));
    runner.Step();
    EXPECT_EQ(anim->currentState(), "jump");
    EXPECT_FALSE(anim->GetTrigger("jumpair")) << "the transition used it up";

    // Set during the jump, where no transition takes it: it waits, and fires once back in run.
    anim->SetTrigger("jumpair");
    // The jump was entered on the previous step with no time on it, so 59 steps make 59/60 s and
    // the 60th reaches its end. The waiting trigger fires one step later, because a step takes one
    // transition.
    runner.Step(59);
    EXPECT_EQ(anim->currentState(), "jump");
    EXPECT_TRUE(anim->GetTrigger("jumpair"));
    runner.Step();
    EXPECT_EQ(anim->currentState(), "run") << "back after the jump's 1 s";
    runner.Step();
    EXPECT_EQ(anim->currentState(), "jump");
    EXPECT_FALSE(anim->GetTrigger("jumpair"));

    // Sixty steps finish the second jump and return to run. The trigger is then withdrawn before a
    // step sees it, so only the cleared bool acts and the state is idle, not jump.
    runner.Step(60);
    anim->SetTrigger("jumpair");
    anim->ResetTrigger("jumpair");
    anim->SetBool("run", false);
    runner.Step();
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimFixture, NormalisedTimeWrapsLoopsHoldsOneShotsAndStandsStillAtTimeScaleZero) {
    anim->SetBool("run", true);
    runner.Step();  // enters run
    // 45 steps are 0.75 s, or 1.5 rounds of the 0.5 s loop; the whole round drops out and 0.5 is
    // left.
    runner.Step(45);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f) << "0.75 s into a 0.5 s loop";

    Time::timeScale = 0.0f;
    // Set while the clock stands, the trigger is kept and taken by the first step after the scale
    // returns to 1.
    anim->SetTrigger("jumpair");
    runner.Step(30);
    EXPECT_EQ(anim->currentState(), "run") << "no transition while the clock stands";
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);

    Time::timeScale = 1.0f;
    anim->speed = 2.0f;
    runner.Step();
    ASSERT_EQ(anim->currentState(), "jump");
    // 15 steps are 0.25 s, doubled by the speed to 0.5 s of the 1 s jump. The step that entered
    // the jump added no time.
    runner.Step(15);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f) << "speed 2: 0.25 s of frames is half the jump";
    anim->speed = 0.0f;
    runner.Step(10);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimFixture, UnknownOrMistypedParameterLogsOncePerNameAndIsIgnored) {
    LogCapture log;
    // Three names are misused, three times over, and three log lines result: one for each name,
    // not for each call.
    for (int i = 0; i < 3; ++i) {
        anim->SetBool("swim", true);
        anim->SetBool("jumpair", true);  // a trigger, not a bool
        EXPECT_EQ(anim->GetFloat("speedy"), 0.0f);
    }
    EXPECT_FALSE(anim->GetBool("swim"));
    EXPECT_FALSE(anim->GetTrigger("jumpair")) << "the mistyped write must not reach the trigger";
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_TRUE(log.Contains("\"swim\""));
    EXPECT_TRUE(log.Contains("it is a trigger"));

    // A controller that was never given a set accepts calls and steps, and reports an empty state
    // name.
    AnimationController& bare = runner.scene().CreateObject("bare").AddComponent<AnimationController>();
    bare.SetTrigger("win");
    runner.Step();
    EXPECT_EQ(bare.currentState(), "");
    EXPECT_TRUE(log.Contains("no controller set"));
}

TEST_F(AnimFixture, SwappingSetsKeepsMatchingValuesAndCycleOffsetStartsTheState) {
    anim->SetBool("run", true);
    runner.Step();
    auto other = RacerSet("variant");
    anim->SetControllerSet(other);
    EXPECT_EQ(anim->currentState(), "idle") << "a new set starts from its first state";
    EXPECT_TRUE(anim->GetBool("run"));

    // The offset counts in seconds: 0.125 s into the 0.5 s state is a normalised 0.25. It applies
    // on entering run, so it has to be set before the step.
    anim->SetFloat("offset", 0.125f);
    runner.Step();
    ASSERT_EQ(anim->currentState(), "run");
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.5f);
}

TEST(ControllerSetTest, TransitionsNamingUnknownThingsAreLoggedAndLeftOut) {
    LogCapture log;
    ControllerSet set("bad");
    set.AddBool("run");
    // Four faults follow, with one log line for each: a second state named idle, an unknown
    // target, a trigger condition on a bool, and an unknown parameter. The first idle stays, and
    // no transition is kept.
    set.AddState({.name = "idle"});
    set.AddState({.name = "idle"});
    set.AddTransition({.from = "idle", .to = "fly"});
    set.AddTransition({.from = "idle", .to = "idle", .conditions = {{Kind::Trigger, "run"}}});
    set.AddTransition({.from = "idle", .to = "idle", .conditions = {{Kind::IfTrue, "swim"}}});
    EXPECT_EQ(set.states().size(), 1u);
    EXPECT_TRUE(set.transitions().empty());
    EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace
}  // namespace medley
