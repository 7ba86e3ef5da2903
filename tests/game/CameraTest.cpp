#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DirectionalLight.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/CameraShake.h"
#include "game/content/CameraContent.h"
#include "game/content/TrackLayout.h"

namespace medley {
namespace {

// Stands in for the player's racer: moves at a set velocity in the physics step.
class StandInRunner : public Component {
public:
    glm::vec3 velocity{0.0f};
    // Position advances by velocity times the step, so at a speed of 6 the racer covers 6 units a
    // second. The default of zero leaves it standing.
    void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
};

// Compares by straight-line distance, so one tolerance covers all three axes together, and prints
// both vectors on failure.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

// Takes the absolute value because q and -q are the same rotation. The threshold allows a
// difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

// A stand-in player on its start mark, the camera content, and a light made after the camera.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(5);
        runner.Step();  // the first frame wires the rig
    }
    // The time scale is global; a test that stopped at a failed assertion with it at zero would
    // freeze the ones after it.
    void TearDown() override { Time::timeScale = 1.0f; }

    CameraFollow& follow() { return *CameraFollow::instance; }
    CameraShake& shaker() { return *CameraShake::instance; }
    Transform& rig() { return follow().transform(); }
    // The camera's own transform, below the rig. Its local position is therefore the shake alone,
    // with the follow's movement taken out.
    Transform& cam() { return follow().camTrans->transform(); }
    Transform& player() { return runner.scene().Find("Player")->transform(); }
    StandInRunner& racer() { return *runner.scene().Find("Player")->GetComponent<StandInRunner>(); }
    Transform& sun() { return runner.scene().Find("Sun")->transform(); }
    // Where the rig would stand with no smoothing and no height limit.
    glm::vec3 Goal() { return player().position() + follow().offset; }

    // What the start button sets off: the move to the race view, then the follow 0.75 s later.
    void StartRace() {
        follow().GotoGameView();
        runner.StepSeconds(0.75);
        // The offset is measured from where the rig stands now, so this has to come after the move
        // has reached the race view.
        follow().RecalculateOffset();
    }

    // The light is created last on purpose: the rig must find it even though it did not exist when
    // the camera was added.
    HeadlessRunner runner{[](Scene& s) {
        GameObject& p = s.CreateObject("Player");
        p.transform().SetPosition({TrackLayout::kPlayerLaneX, 0.0f, TrackLayout::kStartZ});
        p.AddComponent<StandInRunner>();
        AddCamera(s);
        GameObject& light = s.CreateObject("Sun");
        light.transform().SetEulerAngles({10.0f, 80.0f, 0.0f});
        light.AddComponent<DirectionalLight>();
    }};
};

TEST_F(CameraTest, TheRigWiresItselfAndHoldsStillInTheMenu) {
    EXPECT_EQ(follow().target.get(), &player().gameObject());
    EXPECT_EQ(follow().directionaLight.get(), &sun().gameObject());
    EXPECT_EQ(Camera::main(), cam().gameObject().GetComponent<Camera>());
    EXPECT_EQ(&cam().gameObject(), &shaker().gameObject());
    EXPECT_EQ(shaker().mainCamera.get(), Camera::main()) << "the camera on its own object";
    ExpectNear(cam().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(follow().stopFollowing);
    // The offset is already known in the menu, but stopFollowing keeps it from being applied.
    ExpectNear(follow().offset, rig().position() - player().position());

    const glm::vec3 toRacers = glm::normalize(CameraContent::kStartFocus - rig().position());
    // A dot product of unit vectors above 0.999 means the view is within about 2.6 degrees of the
    // focus point.
    EXPECT_GT(glm::dot(cam().forward(), toRacers), 0.999f) << "the menu looks at the start line";

    const glm::vec3 menu = rig().position();
    racer().velocity = {0, 0, 5};
    runner.StepSeconds(1.0);
    // The racer has run for a second, so exact equality proves the follow did not touch the rig at
    // all.
    EXPECT_EQ(rig().position(), menu);
}

TEST_F(CameraTest, GotoGameViewMovesTheRigToTheRaceViewTheShortWayRound) {
    const glm::vec3 menuPosition = rig().position();
    const glm::quat menuRotation = rig().rotation();
    const glm::quat sunStart = sun().rotation();
    const Transform& view = follow().gameView->transform();
    for (const bool moveLight : {true, false}) {
        SCOPED_TRACE(moveLight);
        // The first pass leaves the rig and the light at their end poses, so both are put back
        // before the second.
        rig().SetPosition(menuPosition);
        rig().SetRotation(menuRotation);
        sun().SetRotation(sunStart);
        follow().moveLight = moveLight;
        racer().velocity = {0, 0, 5};  // the follow stays off during the move

        follow().GotoGameView();
        runner.StepSeconds(0.4);
        // Forward x is the sine of the yaw, close to -1 at 270. The long way round would pass yaw
        // 90 and give a positive x, so the sign tells the two paths apart.
        EXPECT_LT(rig().forward().x, -0.5f) << "from facing back (yaw 200) to down the track through yaw 270";
        runner.StepSeconds(0.4);
        ExpectNear(rig().localPosition(), view.localPosition());
        EXPECT_TRUE(SameRotation(rig().localRotation(), view.localRotation()));
        // With moveLight off, the light must keep its starting rotation through the same move.
        EXPECT_TRUE(SameRotation(sun().rotation(), moveLight ? EulerToQuat({50, -30, 0}) : sunStart));
        EXPECT_TRUE(follow().stopFollowing);
    }
}

TEST_F(CameraTest, RecalculateOffsetTakesTheRaceViewOffsetAndStartsTheFollow) {
    StartRace();
    ExpectNear(follow().offset, CameraContent::kRaceOffset, 1e-3f);
    ExpectNear(follow().offset, rig().position() - player().position());
    EXPECT_FALSE(follow().stopFollowing);
}

TEST_F(CameraTest, TheFollowTracksSidewaysExactlyAndLagsAlongTheTrackWithoutOvershoot) {
    const glm::vec3 start = player().position();
    for (const float smoothTime : {0.1f, 0.3f}) {
        SCOPED_TRACE(smoothTime);
        // The previous pass ran the player down the track; both smoothing times start from the
        // same mark.
        player().SetPosition(start);
        follow().SmoothTime = smoothTime;
        StartRace();
        const glm::quat rotation = rig().rotation();
        const glm::vec3 velocity{0.8f, 0.0f, 6.0f};
        racer().velocity = velocity;
        for (int frame = 0; frame < 120; ++frame) {
            runner.Step();
            // Sideways there is no smoothing, so x matches the goal on each frame, while z may
            // only be at or behind it.
            ASSERT_FLOAT_EQ(rig().position().x, Goal().x) << frame;
            ASSERT_LE(rig().position().z, Goal().z) << frame;
        }
        // A critically damped spring trails a steady runner by speed times its smoothing time.
        EXPECT_NEAR(Goal().z - rig().position().z, velocity.z * smoothTime, 0.15f * velocity.z * smoothTime);

        racer().velocity = glm::vec3(0.0f);
        float last = rig().position().z;
        for (int frame = 0; frame < 120; ++frame) {
            runner.Step();
            ASSERT_LE(rig().position().z, Goal().z) << "overshoot at frame " << frame;
            // With the racer standing still, z may only grow towards the goal; a step backwards
            // would mean the spring is swinging.
            ASSERT_GE(rig().position().z, last) << frame;
            last = rig().position().z;
        }
        EXPECT_NEAR(rig().position().z, Goal().z, 1e-3f);
        EXPECT_TRUE(SameRotation(rig().rotation(), rotation)) << "the follow never turns the rig";
        // The follow is turned off so that it does not pull against the move to the race view that
        // begins the next pass.
        follow().StopFollowing();
    }
}

TEST_F(CameraTest, TheHeightLagsTheRacerButNeverSinksBelowMinYPos) {
    struct Case {
        float playerY;
        float settledY;
    };
    StartRace();
    // The race view sits 4 above the racer: height 2 settles at 6 and height 0 at 4. Height -20
    // would give -16, but the limit holds it at -2. Each case starts from the height where the
    // last one settled.
    for (const Case c : {Case{2.0f, 6.0f}, Case{-20.0f, -2.0f}, Case{0.0f, 4.0f}}) {
        SCOPED_TRACE(c.playerY);
        const float before = rig().position().y;
        glm::vec3 p = player().position();
        player().SetPosition({p.x, c.playerY, p.z});
        // Two frames are enough to show movement and too few to arrive, which separates smoothing
        // from a jump.
        runner.Step(2);
        EXPECT_GT(std::abs(rig().position().y - c.settledY), 0.05f) << "smoothed, not a jump";
        EXPECT_NE(rig().position().y, before);
        for (int frame = 0; frame < 90; ++frame) {
            runner.Step();
            // Checked on each frame, since the limit must hold on the way down and not just at
            // rest.
            ASSERT_GE(rig().position().y, follow().minYPos);
        }
        EXPECT_NEAR(rig().position().y, c.settledY, 1e-3f);
    }
}

TEST_F(CameraTest, StopFollowingAndAMissingTargetLeaveTheRigWhereItIs) {
    StartRace();
    racer().velocity = {0, 0, 5};
    runner.StepSeconds(0.5);
    follow().StopFollowing();
    glm::vec3 held = rig().position();
    runner.StepSeconds(0.5);
    EXPECT_EQ(rig().position(), held);

    // Without a target RecalculateOffset logs and leaves the follow off.
    follow().target.reset();
    LogCapture log;
    follow().RecalculateOffset();
    EXPECT_TRUE(log.Contains("no target"));
    EXPECT_TRUE(follow().stopFollowing);
    // Forcing the flag on shows that the follow itself also tolerates a missing target and leaves
    // the rig still.
    follow().stopFollowing = false;
    runner.StepSeconds(0.5);
    EXPECT_EQ(rig().position(), held);

    // A new target gives a new offset but does not start the follow by itself.
    follow().stopFollowing = true;
    GameObject& other = runner.scene().CreateObject("Other");
    other.transform().SetPosition({3, 1, 2});
    follow().SetTarget(other.transform());
    EXPECT_EQ(follow().target.get(), &other);
    // The offset comes from the rig's present place minus the new target's, so taking a new target
    // causes no jump once the follow starts.
    ExpectNear(follow().offset, held - glm::vec3(3, 1, 2));
    EXPECT_TRUE(follow().stopFollowing);
}

TEST_F(CameraTest, TheFollowShakeMovesOnlyTheCameraAndStopsAtLocalZero) {
    StartRace();
    racer().velocity = {0, 0, 5};
    // The second pass stops the shake before any frame has run, so a start that is still pending
    // must be cancelled too.
    for (const int framesShaking : {20, 0}) {
        SCOPED_TRACE(framesShaking);
        follow().StartShaking();
        for (int frame = 0; frame < framesShaking; ++frame) {
            runner.Step();
            // If the shake moved the rig, its sideways position would no longer match the goal
            // exactly.
            ASSERT_FLOAT_EQ(rig().position().x, Goal().x) << "the shake leaves the rig to the follow";
        }
        if (framesShaking > 0) {
            EXPECT_GT(glm::length(cam().localPosition()), 1e-3f);
        }
        follow().StopShaking();
        // The reset happens inside StopShaking, with no frame needed.
        EXPECT_EQ(cam().localPosition(), glm::vec3(0.0f));
        runner.Step(10);
        EXPECT_EQ(cam().localPosition(), glm::vec3(0.0f)) << "the shake is paused, not just reset";
    }
}

TEST_F(CameraTest, ShakeStepsAreARandomWalkOfTheirOwnSize) {
    struct Case {
        const char* step;
        float magnitude;
    };
    // Different sizes for the two steps make it visible if one of them used the other's magnitude.
    shaker().shakeMagnetude = 0.05f;
    shaker().endshakeMagnetude = 0.4f;
    for (const Case c : {Case{"StartCameraShaking", 0.05f}, Case{"StartEndCameraShaking", 0.4f}}) {
        SCOPED_TRACE(c.step);
        for (int walk = 0; walk < 2; ++walk) {
            Random::Seed(11 + walk);
            // The two values are drawn in advance, then the same seed is set again so that the
            // step draws the same pair, the first for x and the second for y.
            const float r1 = Random::value(), r2 = Random::value();
            Random::Seed(11 + walk);
            const glm::vec3 from = cam().position();
            shaker().RunOperation(c.step);
            const float m = c.magnitude;
            // A draw r in 0..1 becomes a shift between -m and m: with r = 0.75 and m = 0.05 it is
            // 0.075 - 0.05 = 0.025. The second walk starts where the first ended, so steps add up
            // instead of returning to a centre.
            ExpectNear(cam().position(), from + glm::vec3(r1 * 2 * m - m, r2 * 2 * m - m, 0.0f));
        }
    }
}

TEST_F(CameraTest, TimedShakesJitterForTheirTimeThenPutTheCameraBack) {
    struct Case {
        const char* name;
        std::function<void(CameraShake&)> start;
        const char* step;
        float seconds;
    };
    const Case cases[] = {
        {"ShakeIt", [](CameraShake& s) { s.ShakeIt(); }, "StartCameraShaking", 0.3f},
        {"WeakShake", [](CameraShake& s) { s.WeakShake(); }, "StartCameraShaking", 0.3f},
        {"ShakeItDeath", [](CameraShake& s) { s.ShakeItDeath(); }, "StartEndCameraShaking", 0.6f},
    };
    // The two durations differ so that ShakeItDeath is seen to use its own time.
    shaker().shakeTime = 0.3f;
    shaker().endshakeTime = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 rest = cam().position();
        c.start(shaker());
        // Checked 0.05 s before the planned end and again 0.05 s after it. For the 0.3 s shakes
        // that is at 0.25 s and 0.35 s.
        runner.StepSeconds(c.seconds - 0.05);
        EXPECT_TRUE(shaker().IsInvoking(c.step));
        EXPECT_GT(glm::length(cam().position() - rest), 1e-4f);
        EXPECT_NEAR(cam().position().z, rest.z, 1e-3f) << "the shake stays in the screen's plane";
        runner.StepSeconds(0.1);
        // With no argument this asks about any pending call, so neither the repeating step nor the
        // stop may be left over.
        EXPECT_FALSE(shaker().IsInvoking());
        ExpectNear(cam().position(), rest);
        ExpectNear(cam().localPosition(), glm::vec3(0.0f));
    }
}

TEST_F(CameraTest, StartShakingRunsUntilStopShakingAndATenthMore) {
    const glm::vec3 rest = cam().position();
    shaker().StartShaking();
    runner.StepSeconds(1.0);
    EXPECT_TRUE(shaker().IsInvoking("StartCameraShaking")) << "no planned end";
    shaker().StopShaking();
    // The stop is scheduled 0.1 s ahead: at 0.08 s the shake still runs, at 0.12 s it has ended
    // and the camera is back.
    runner.StepSeconds(0.08);
    EXPECT_TRUE(shaker().IsInvoking("StartCameraShaking"));
    runner.StepSeconds(0.04);
    EXPECT_FALSE(shaker().IsInvoking());
    ExpectNear(cam().position(), rest);

    // The stop is a named delayed call like any other.
    shaker().StartShaking();
    runner.Step(3);
    // Calling the stop by name with no delay ends the shake within the next frame, skipping the
    // tenth of a second that StopShaking adds.
    shaker().Invoke("StopCameraShaking", 0.0f);
    runner.Step();
    ExpectNear(cam().position(), rest);
}

TEST_F(CameraTest, ThePerFrameShakeCountsScaledFrameTime) {
    const glm::vec3 rest = cam().position();

    shaker().shakeTime = 0.0f;
    shaker().ShakeItIEnumerator();
    ExpectNear(cam().position(), rest);  // with no time it only puts the camera back

    shaker().shakeTime = 0.1f;  // six frames
    shaker().ShakeItIEnumerator();
    runner.Step(3);
    EXPECT_NE(cam().position(), rest);
    // Seven frames have now run against a shake of six, so the camera must be back at rest.
    runner.Step(4);
    ExpectNear(cam().position(), rest);
    runner.Step(3);
    ExpectNear(cam().position(), rest);  // and stays there: the sequence has ended

    // At time scale zero no shake time is used up, so the shake goes on for as long as the game is
    // paused, here well past its six frames.
    Time::timeScale = 0.0f;
    shaker().ShakeItIEnumerator();
    for (int frame = 0; frame < 60; ++frame) {
        const glm::vec3 before = cam().position();
        runner.Step();
        ASSERT_NE(cam().position(), before) << "still shaking at frame " << frame;
    }
    Time::timeScale = 1.0f;
    // Time counts again from here, and eight frames cover the six that were still owed.
    runner.Step(8);
    ExpectNear(cam().position(), rest);
}

TEST_F(CameraTest, ASecondShakerGoesButASecondFollowStays) {
    CameraShake* first = CameraShake::instance.get();
    CameraFollow* firstFollow = CameraFollow::instance.get();
    runner.scene().CreateObject("ExtraShake").AddComponent<CameraShake>();
    runner.scene().CreateObject("ExtraRig").AddComponent<CameraFollow>();
    // The extra shaker removes itself in favour of the existing instance. An extra follow keeps
    // its object but does not take over the instance.
    runner.Step();
    EXPECT_EQ(runner.scene().Find("ExtraShake"), nullptr);
    EXPECT_NE(runner.scene().Find("ExtraRig"), nullptr);
    EXPECT_EQ(CameraShake::instance.get(), first);
    EXPECT_EQ(CameraFollow::instance.get(), firstFollow);

    // With no camera to move, a shake logs and schedules nothing, so no repeating call is left
    // running.
    shaker().mainCamera.reset();
    LogCapture log;
    shaker().ShakeIt();
    EXPECT_TRUE(log.Contains("no camera"));
    EXPECT_FALSE(shaker().IsInvoking());
}

}  // namespace
}  // namespace medley
